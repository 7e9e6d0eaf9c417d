#include "platform/ui/Translation.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

std::string AfxTranslatedText(const char* context, const char* key, const char* english) {
    QTranslator translator;
    // ":/i18n/zadavivi_ja.qm" and the like, embedded in the executable at build time.
    if (translator.load(QLocale::system(), QStringLiteral("zadavivi"), QStringLiteral("_"),
                        QStringLiteral(":/i18n"))) {
        const QString text = translator.translate(context, key);
        if (!text.isEmpty())
            return text.toStdString();
    }
    return english;
}
