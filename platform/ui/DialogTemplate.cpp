/*
 * Keeps one map from template id to template address, filled by registration and searched when a
 * dialog builds its window.
 */
#include "platform/ui/DialogTemplate.h"

#include <map>

namespace {
std::map<UINT, const DlgTemplate*>& Registry() {
    // Created on first use, so registration during static initialisation works too.
    static std::map<UINT, const DlgTemplate*> registry;
    return registry;
}
} // namespace

void RegisterDialogTemplate(const DlgTemplate& dialogTemplate) {
    Registry()[dialogTemplate.id] = &dialogTemplate;
}

const DlgTemplate* FindDialogTemplate(UINT id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}
