/*
 * Gathers the edits that the store reports into undo steps and plays them back through the same
 * store. The first write after a Seal either opens a step or joins the newest one, and the writes
 * that follow go to that step until the next Seal. Undo and Redo share Move, which carries a step
 * from one list to the other once the store has applied it. The store must outlive the journal,
 * whose destructor still calls it.
 */
#include "platform/profile/ProfileJournal.h"

#include "platform/profile/ProfileFormat.h"

#include <algorithm>

namespace {
bool SameKey(const CProfileStore::KeyEdit& a, const CProfileStore::KeyEdit& b) {
    return profile::EqualNoCase(a.section.view(), b.section.view()) &&
           profile::EqualNoCase(a.key.view(), b.key.view());
}

// Keys as "section\nkey", ASCII case folded, for the merge rule.
CString KeyId(const CProfileStore::KeyEdit& e) {
    std::string id = e.section.bytes() + '\n' + e.key.bytes();
    for (char& c : id)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return CString(id);
}

bool Holds(const std::vector<CString>& ids, const CString& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A missing key and a key with an empty value count as different, so undo can tell removing from
// emptying.
bool SameValue(const std::optional<CString>& a, const std::optional<CString>& b) {
    return a.has_value() == b.has_value() && (!a || a->view() == b->view());
}

// A step whose every key ends where it began changes nothing.
bool ChangesNothing(const CProfileJournal::Step& step) {
    return std::all_of(step.edits.begin(), step.edits.end(), [](const CProfileStore::KeyEdit& e) {
        return SameValue(e.before, e.after);
    });
}
} // namespace

// A depth of 0 becomes 1: Record trims the list and then takes its back, which must exist.
CProfileJournal::CProfileJournal(CProfileStore& store, std::size_t depth)
    : m_store(store), m_depth(std::max<std::size_t>(depth, 1)) {
    m_store.SetEditHook([this](const CProfileStore::KeyEdit& edit) { Record(edit); });
}

CProfileJournal::~CProfileJournal() {
    m_store.SetEditHook(nullptr);
}

void CProfileJournal::Begin(std::string label, std::string mergeTag) {
    Seal();
    // Only noted here: Record makes the step at its first write, so a Begin with no write after it
    // adds nothing to undo.
    m_nextLabel = std::move(label);
    m_nextTag = std::move(mergeTag);
    m_nextBegun = true;
}

void CProfileJournal::Seal() {
    // A field typed from "5" to "56" and back to "5" leaves nothing to undo. The barrier keeps the
    // next write from joining the older step that is now at the back.
    if (m_open && !m_undo.empty() && ChangesNothing(m_undo.back())) {
        m_undo.pop_back();
        m_messageKeys.clear();
        m_barrier = true;
    }
    // The first key a message wrote is the one the user changed (a keystroke's field; the keys
    // a first keystroke creates with it come after it).
    if (m_open && !m_messageKeys.empty())
        m_lastMessageKeys = {m_messageKeys.front()};
    m_messageKeys.clear();
    m_open = false;
}

void CProfileJournal::Break() {
    Seal();
    m_barrier = true;
}

bool CProfileJournal::MergesInto(const Step& last, const CProfileStore::KeyEdit& edit) const {
    if (m_barrier)
        return false;
    // One begun step and one plain step never merge, whatever their tags.
    if (m_nextBegun || last.begun)
        return m_nextBegun && last.begun && !m_nextTag.empty() && m_nextTag == last.mergeTag;
    return Holds(m_lastMessageKeys, KeyId(edit));
}

void CProfileJournal::SkipSection(const char* section) {
    m_skipped.emplace_back(section ? section : "");
}

void CProfileJournal::Record(const CProfileStore::KeyEdit& edit) {
    if (m_applying)
        return;
    // Tested before the step is opened, so a skipped write neither empties the redo list nor uses
    // up a label set by Begin.
    for (const CString& skipped : m_skipped)
        if (profile::EqualNoCase(skipped.view(), edit.section.view()))
            return;
    if (!m_open) {
        m_redo.clear();
        if (m_undo.empty() || !MergesInto(m_undo.back(), edit)) {
            Step step;
            step.label = m_nextLabel;
            step.mergeTag = m_nextTag;
            step.begun = m_nextBegun;
            m_undo.push_back(std::move(step));
            while (m_undo.size() > m_depth)
                m_undo.pop_front();
        }
        m_nextLabel.clear();
        m_nextTag.clear();
        m_nextBegun = false;
        m_barrier = false;
        m_open = true;
    }
    if (!Holds(m_messageKeys, KeyId(edit)))
        m_messageKeys.push_back(KeyId(edit));
    Step& step = m_undo.back();
    // For "1", "12", "123" the step keeps before "1" and after "123", so one undo goes back to
    // "1".
    for (CProfileStore::KeyEdit& known : step.edits)
        if (SameKey(known, edit)) {
            known.after = edit.after;
            return;
        }
    step.edits.push_back(edit);
}

CProfileJournal::Outcome CProfileJournal::Move(std::deque<Step>& from, std::deque<Step>& to,
                                               bool undo) {
    // Comes before the empty test, as sealing may drop the only step there is.
    Seal();
    if (from.empty())
        return Outcome::Nothing;
    const Step& step = from.back();
    std::vector<CProfileStore::KeyChange> changes;
    if (undo) {
        // Backwards: a section that the step's first key made is taken apart last.
        for (auto e = step.edits.rbegin(); e != step.edits.rend(); ++e)
            changes.push_back({e->section, e->key, e->after, e->before, e->sectionCreated});
    } else {
        for (const CProfileStore::KeyEdit& e : step.edits)
            changes.push_back({e.section, e.key, e.before, e.after, false});
    }
    m_applying = true;
    const Result<CProfileStore::ApplyOutcome> applied = m_store.ApplyIfUnchanged(changes);
    m_applying = false;
    // Set whatever the outcome, so the next write starts a step of its own even after a refused
    // undo.
    m_barrier = true;
    // A failure was told by the store's write-failure hook: the step stays where it was.
    if (!applied)
        return Outcome::Failed;
    if (applied.Value() == CProfileStore::ApplyOutcome::Changed)
        return Outcome::Changed;
    // The step moves over unaltered: its before and after values serve both directions.
    to.push_back(std::move(from.back()));
    from.pop_back();
    return Outcome::Done;
}

CProfileJournal::Outcome CProfileJournal::Undo() {
    return Move(m_undo, m_redo, true);
}

CProfileJournal::Outcome CProfileJournal::Redo() {
    return Move(m_redo, m_undo, false);
}
