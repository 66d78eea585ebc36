#ifndef VIREO_RUR_TEMPORARYTABLE_ROWLIST_H
#define VIREO_RUR_TEMPORARYTABLE_ROWLIST_H

#include "Support/VireoTypes.h"

namespace Vireo
{
    struct filemap_s;
    struct rowlist_s;

    // Owns one mapping of an open file.
    class FileMap
    {
    public:
        explicit FileMap(filemap_s* in_map) : m_map(in_map)
        {
        }

        ~FileMap();

        filemap_s* Get() const { return m_map; }

    private:
        FileMap(const FileMap&) = delete;
        FileMap& operator=(const FileMap&) = delete;

        filemap_s* m_map;
    };

    // Owns one first-party row list over a file mapping.
    class RowList
    {
    public:
        // Throws std::runtime_error "rowlist_create() failed".
        RowList(FileMap* in_fileMap, vireo_uint32 in_viewSize);

        ~RowList();

        rowlist_s* Get() const { return m_list; }

    private:
        RowList(const RowList&) = delete;
        RowList& operator=(const RowList&) = delete;

        rowlist_s* m_list;
    };
}

#endif
