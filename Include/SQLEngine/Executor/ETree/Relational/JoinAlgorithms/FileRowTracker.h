#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_FILEROWTRACKER_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_FILEROWTRACKER_H

#include <vector>

#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class IFile;
}
namespace SQLEngine
{
    // A bitmap of matched rows, one bit per row number, kept one page at a
    // time in memory and the other pages in a scratch file. Row r lies in
    // page (r / 8) / page size, byte (r - page x page size x 8) / 8, bit
    // r mod 8 (the lowest row in the least significant bit). The file holds
    // pages 0 up to the highest page written, without holes; pages beyond
    // it read as zero and are never read from the file. The file comes from
    // the scratch-file factory at the first page write after construction
    // or Reset, and goes at Close or destruction.
    class FileRowTracker
    {
    public:
        // The most bytes a page may have.
        static constexpr vireo_uint32 MAX_PAGE_SIZE = 0x1FFFFFFF;

        // in_pageSize is capped at MAX_PAGE_SIZE.
        explicit FileRowTracker(vireo_uint64 in_pageSize);

        ~FileRowTracker();

        void Set(vireo_uint64 in_row);

        bool IsSet(vireo_uint64 in_row);

        // Every row unset again; a file already made stays until the next
        // page write replaces it.
        void Reset();

        // Deletes the file.
        void Close();

        vireo_uint32 GetPageSize() const
        {
            return m_pageSize;
        }

    private:
        FileRowTracker(const FileRowTracker&) = delete;
        FileRowTracker& operator=(const FileRowTracker&) = delete;

        vireo_uint64 PageOf(vireo_uint64 in_row) const;

        void Load(vireo_uint64 in_page);

        void WriteCurrentPage();

        // Positions the file from its start at the page.
        void SeekPage(vireo_uint64 in_page);

        vireo_uint32 m_pageSize;
        std::vector<unsigned char> m_page;
        vireo_uint64 m_curPage;
        vireo_int64 m_lastWrittenPage;
        bool m_isDirty;
        Support::AutoPtr<Support::IFile> m_file;
    };
}
}

#endif
