#include "SQLEngine/Executor/ETBookmarkSource.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    ETBookmarkSource::ETBookmarkSource(const IBookmarkComparator* in_comparator) :
        m_bookmarkComparator(in_comparator)
    {
    }

    ETBookmarkSource::~ETBookmarkSource()
    {
    }

    const IBookmarkComparator* ETBookmarkSource::ComparatorOfInput(const Support::AutoPtr<ETBookmarkSource>& in_input,
                                                                   const char* in_file)
    {
        if (in_input.IsNull())
        {
            SE_THROW_INVALID_ARG(in_file);
        }
        return in_input->m_bookmarkComparator;
    }
}
}
