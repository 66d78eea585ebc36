/*
 * Keeps a file's bytes in a vector and serves the IFile calls from it, so code layered over IFile
 * can be tested without a disk. Read, Write and Seek share one position, and both transfers
 * advance it by the bytes they moved. The state is public, so a test can preset the contents, make
 * writes fail, or count flushes directly.
 */
#ifndef VIREO_TESTS_INMEMORYFILE_H
#define VIREO_TESTS_INMEMORYFILE_H

#include <algorithm>
#include <cstring>
#include <vector>

#include "Support/IFile.h"

namespace FileTestHelpers
{
    // A random-access file in a byte vector, for layers over IFile. Writing
    // past the end fills the gap with zeros. m_failWrites makes every write
    // short.
    class InMemoryFile : public Vireo::Support::IFile
    {
    public:
        using IFile::Read;
        using IFile::Write;

        bool IsOpen() override { return m_open; }

        void Flush() override { ++m_flushes; }

        ErrorMode GetErrorMode() const override { return m_errorMode; }

        void SetErrorMode(ErrorMode in_mode) override { m_errorMode = in_mode; }

        const Vireo::Support::vireo_wstring& GetName() const override { return m_name; }

        vireo_int64 GetPosition() override { return m_position; }

        vireo_int64 Read(Vireo::Support::Span<unsigned char> in_buffer) override
        {
            // A position at or past the end gives zero here, which keeps the unsigned subtraction
            // from wrapping. With 10 bytes held, a read of 5 at position 8 copies 2; at position
            // 12 it returns 0.
            const size_t available =
                (m_position < static_cast<vireo_int64>(m_data.size())) ? m_data.size() - m_position : 0;
            const size_t count = std::min(available, in_buffer.size());
            if (0 != count)
            {
                memcpy(in_buffer.data(), m_data.data() + m_position, count);
            }
            m_position += static_cast<vireo_int64>(count);
            return static_cast<vireo_int64>(count);
        }

        vireo_int64 Write(Vireo::Support::Span<const unsigned char> in_buffer) override
        {
            // Returns before the data or the position changes, so a caller sees a write that moved
            // nothing.
            if (m_failWrites)
            {
                return 0;
            }
            // With 4 bytes held and position 6, writing 3 gives an end of 9. The resize adds five
            // zeros and the copy fills offsets 6 to 8, so 4 and 5 stay zero.
            const size_t end = static_cast<size_t>(m_position) + in_buffer.size();
            if (m_data.size() < end)
            {
                m_data.resize(end, 0);
            }
            memcpy(m_data.data() + m_position, in_buffer.data(), in_buffer.size());
            m_position = static_cast<vireo_int64>(end);
            return static_cast<vireo_int64>(in_buffer.size());
        }

        bool ReOpen(Vireo::Support::FileOpenMode in_mode) override
        {
            // Only the two NEW modes drop the contents; other modes keep them and just rewind.
            if ((Vireo::Support::OPENMODE_WRITE_NEW == in_mode) ||
                (Vireo::Support::OPENMODE_READWRITE_NEW == in_mode))
            {
                m_data.clear();
            }
            m_position = 0;
            return true;
        }

        vireo_int64 Seek(vireo_int64 in_offset, SeekDirection in_direction) override
        {
            vireo_int64 base = 0;
            switch (in_direction)
            {
                case DIRECTION_FORWARD: base = m_position; break;
                case DIRECTION_BACKWARD: base = m_position; in_offset = -in_offset; break;
                case DIRECTION_FROM_START: base = 0; break;
                case DIRECTION_FROM_END: base = static_cast<vireo_int64>(m_data.size()); break;
            }
            // A target before the start leaves the position as it was. One past the end is
            // accepted, and the vector grows only if a Write follows.
            if (base + in_offset < 0)
            {
                return -1;
            }
            m_position = base + in_offset;
            return m_position;
        }

        vireo_int64 Extend(vireo_int64 in_size) override
        {
            m_data.resize(static_cast<size_t>(in_size), 0);
            return in_size;
        }

        void Clear() override
        {
            m_data.clear();
            m_position = 0;
        }

        void Close() override { m_open = false; }

        std::vector<unsigned char> m_data;
        vireo_int64 m_position = 0;
        bool m_open = true;
        bool m_failWrites = false;
        int m_flushes = 0;
        ErrorMode m_errorMode = ERRORMODE_NO_EXCEPTIONS;
        Vireo::Support::vireo_wstring m_name = Vireo::Support::vireo_wstring(L"memory");
    };
}

#endif
