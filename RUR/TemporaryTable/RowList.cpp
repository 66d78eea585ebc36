#include "RUR/TemporaryTable/RowList.h"

#include <stdexcept>

#include "filemap.h"
#include "rowlist.h"
#include "vireotrace.h"

namespace Vireo
{
    FileMap::~FileMap()
    {
        filemap_destroy(m_map);
    }

    RowList::RowList(FileMap* in_fileMap, vireo_uint32 in_viewSize) : m_list(nullptr)
    {
        VIREO_TASSERT_AS(nullptr != in_fileMap, "nullptr != filemap");
        m_list = rowlist_create(in_fileMap->Get(), in_viewSize);
        if (!m_list)
        {
            VIREO_THROW(std::runtime_error("rowlist_create() failed"));
        }
    }

    RowList::~RowList()
    {
        rowlist_destroy(m_list);
    }
}
