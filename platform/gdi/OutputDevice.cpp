/*
 * Gathers bytes in m_block and passes them to the file once 65536 or more are waiting. The owner
 * must call Flush at the end, since the destructor writes nothing.
 */
#include "platform/gdi/OutputDevice.h"

namespace {
constexpr std::size_t kBlock = 1 << 16;
}

COutputDevice::~COutputDevice() = default;

qint64 COutputDevice::writeData(const char* data, qint64 size) {
    if (Failed())
        return -1;
    m_block.insert(m_block.end(), data, data + size);
    if (m_block.size() >= kBlock && !Flush())
        return -1;
    return size;
}

bool COutputDevice::Flush() {
    if (Failed())
        return false;
    if (!m_block.empty() && !m_file.Write(m_block.data(), m_block.size(), m_error))
        return false;
    m_block.clear();
    return true;
}
