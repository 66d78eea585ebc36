#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/FileRowTracker.h"

#include <algorithm>

#include "RUR/TemporaryTable/FileFactory.h"
#include "Support/IFile.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const vireo_uint64 TRACKER_BITS_PER_BYTE = 8;
    }

    FileRowTracker::FileRowTracker(vireo_uint64 in_pageSize) :
        m_pageSize(static_cast<vireo_uint32>(std::min<vireo_uint64>(in_pageSize, MAX_PAGE_SIZE))),
        m_page(m_pageSize, 0),
        m_curPage(0),
        m_lastWrittenPage(-1),
        m_isDirty(true)
    {
        Reset();
    }

    FileRowTracker::~FileRowTracker()
    {
    }

    vireo_uint64 FileRowTracker::PageOf(vireo_uint64 in_row) const
    {
        return (in_row / TRACKER_BITS_PER_BYTE) / m_pageSize;
    }

    void FileRowTracker::Set(vireo_uint64 in_row)
    {
        const vireo_uint64 page = PageOf(in_row);
        Load(page);
        const vireo_uint64 byte = (in_row - page * m_pageSize * TRACKER_BITS_PER_BYTE) / TRACKER_BITS_PER_BYTE;
        m_page[static_cast<size_t>(byte)] =
            static_cast<unsigned char>(m_page[static_cast<size_t>(byte)] | (1u << (in_row % TRACKER_BITS_PER_BYTE)));
        m_isDirty = true;
    }

    bool FileRowTracker::IsSet(vireo_uint64 in_row)
    {
        const vireo_uint64 page = PageOf(in_row);
        // Never written: all zero, and no read of the file.
        if ((page != m_curPage) && (vireo_int64(page) > m_lastWrittenPage))
        {
            return false;
        }
        Load(page);
        const vireo_uint64 byte = (in_row - page * m_pageSize * TRACKER_BITS_PER_BYTE) / TRACKER_BITS_PER_BYTE;
        return 0 != (m_page[static_cast<size_t>(byte)] & (1u << (in_row % TRACKER_BITS_PER_BYTE)));
    }

    void FileRowTracker::Reset()
    {
        m_isDirty = true;
        std::fill(m_page.begin(), m_page.end(), 0);
        m_curPage = 0;
        m_lastWrittenPage = -1;
    }

    void FileRowTracker::Close()
    {
        m_file.Reset(nullptr);
    }

    void FileRowTracker::SeekPage(vireo_uint64 in_page)
    {
        m_file->Seek(static_cast<vireo_int64>(in_page * m_pageSize), Support::IFile::DIRECTION_FROM_START);
    }

    void FileRowTracker::Load(vireo_uint64 in_page)
    {
        if (in_page == m_curPage)
        {
            return;
        }
        WriteCurrentPage();
        m_curPage = in_page;
        if (vireo_int64(in_page) > m_lastWrittenPage)
        {
            std::fill(m_page.begin(), m_page.end(), 0);
            m_isDirty = true;
            if (vireo_int64(in_page) > m_lastWrittenPage + 1)
            {
                // The gap is filled so that the file has no holes: every page
                // up to the highest written one can be read back.
                SeekPage(static_cast<vireo_uint64>(m_lastWrittenPage + 1));
                while (m_lastWrittenPage + 1 < vireo_int64(in_page))
                {
                    m_file->Write(m_page.data(), m_pageSize);
                    ++m_lastWrittenPage;
                }
            }
            return;
        }
        SeekPage(in_page);
        m_file->ReadFully(m_page.data(), m_pageSize);
        m_isDirty = false;
    }

    void FileRowTracker::WriteCurrentPage()
    {
        if (!m_isDirty)
        {
            return;
        }
        if (m_lastWrittenPage < 0)
        {
            m_file.Reset(nullptr);
            m_file = RUR::FileFactory::Create(nullptr);
            m_file->SetErrorMode(Support::IFile::ERRORMODE_EXCEPTIONS);
        }
        SeekPage(m_curPage);
        m_file->Write(m_page.data(), m_pageSize);
        m_lastWrittenPage = std::max(m_lastWrittenPage, vireo_int64(m_curPage));
    }
}
}
