#include "support/TestSqlDataEngine/TestCountingCollator.h"

namespace Vireo
{
namespace TestSqlEngine
{
    TestCountingCollator::TestCountingCollator(const RUR::ICollation& in_collation,
                                               Support::EncodingType in_encoding) :
        m_real(in_collation.CreateCollator(in_encoding))
    {
    }

    TestCountingCollator::~TestCountingCollator()
    {
        if (nullptr != m_destructions)
        {
            ++*m_destructions;
        }
    }

    vireo_int32 TestCountingCollator::Compare(const void* in_string1, vireo_uint32 in_length1, const void* in_string2,
                                              vireo_uint32 in_length2) const
    {
        ++m_compares;
        return m_real->Compare(in_string1, in_length1, in_string2, in_length2);
    }
}
}
