/*
 * Compares the title's stored path with the last one and reopens only on a difference.
 */
#include "render/TitleDataFile.h"

#include "platform/text/CodePage.h"
#include "settings/DataBinding.h"

CDataSource* CTitleDataFile::For(const CString& title) {
    const CString path = ReadDataFile(title);
    // A failed open is remembered too: null is returned without a retry until the path changes.
    if (!m_opened || path != m_path) {
        m_opened = true;
        m_path = path;
        m_source.reset();
        m_problem = {};
        if (!path.IsEmpty())
            m_source = CDataSource::Open(Cp932ToUtf8(path), m_problem);
    }
    return m_source.get();
}
