#pragma once
// CTitleDataFile: the data file that a title names (its DataFile key), kept open between draws
// and opened again when the title or the name changes. A file that cannot be read whole merges
// nothing (the texts show their "%{...}" as typed) and its problem stays readable here.

#include "platform/text/String.h"
#include "settings/DataSource.h"

#include <memory>

class CTitleDataFile {
public:
    // The source of the title's data file, or null when it names none or it cannot be read.
    CDataSource* For(const CString& title);
    const CDataProblem& Problem() const { return m_problem; }
    const CString& Path() const { return m_path; }

private:
    CString m_path;
    bool m_opened = false;
    std::unique_ptr<CDataSource> m_source;
    CDataProblem m_problem;
};
