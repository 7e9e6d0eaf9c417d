#pragma once
// Platform-private: a Qt device that writes into a COutputFile, for writers that take a device
// (the PDF writer). Writes are gathered into blocks; the first failed write is kept with the
// system's reason, and every later write fails at once.

#include "platform/gdi/OutputFile.h"

#include <QIODevice>

#include <string>
#include <vector>

class COutputDevice final : public QIODevice {
public:
    explicit COutputDevice(COutputFile& file) : m_file(file) {}
    ~COutputDevice() override;

    bool isSequential() const override { return true; }
    // Writes out what is gathered; false once any write has failed.
    bool Flush();
    bool Failed() const { return !m_error.empty(); }
    // "cannot write NAME: reason", once Failed().
    const std::string& Error() const { return m_error; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    COutputFile& m_file;
    std::vector<char> m_block;
    std::string m_error;
};
