#include "support/TestSqlDataEngine/TestHasherFactories.h"

#include <algorithm>
#include <cstring>

#include "RUR/IColumn.h"
#include "Support/IHasher.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SwapFile.h"

namespace Vireo
{
namespace TestSqlEngine
{
    namespace
    {
        class TestIdentityHasher : public Support::IHasher
        {
        public:
            vireo_uint64 Hash(const void* in_buffer, vireo_uint32 in_length) override
            {
                if (nullptr == in_buffer)
                {
                    return 0;
                }
                vireo_uint64 value = 0;
                std::memcpy(&value, in_buffer, std::min<size_t>(in_length, sizeof(value)));
                return value;
            }

            void Seed(vireo_uint32) override
            {
            }
        };
    }

    Support::AutoPtr<Support::IHasher> TestIdentityHasherFactory::CreateHasher(const RUR::IColumn& in_column,
                                                                               vireo_uint32 in_seed)
    {
        if (!m_isIdentity)
        {
            return SQLEngine::RURExtHasherFactory::CreateHasher(in_column, in_seed);
        }
        return Support::AutoPtr<Support::IHasher>(new TestIdentityHasher());
    }

    Support::AutoPtr<Support::IHasher> TestSeedSpyHasherFactory::CreateHasher(const RUR::IColumn& in_column,
                                                                              vireo_uint32 in_seed)
    {
        m_seeds.push_back(in_seed);
        if ((0 != m_refusedSqlType) && (in_column.GetMetadata()->GetSqlType() == m_refusedSqlType))
        {
            return Support::AutoPtr<Support::IHasher>();
        }
        return SQLEngine::RURExtHasherFactory::CreateHasher(in_column, in_seed);
    }

    TestSwapDiskLimit::TestSwapDiskLimit(vireo_uint64 in_limit) : m_saved(Support::SwapFile::GetSwapFileLimit())
    {
        Support::SwapFile::SetSwapFileLimit(in_limit);
    }

    TestSwapDiskLimit::~TestSwapDiskLimit()
    {
        Support::SwapFile::SetSwapFileLimit(m_saved);
    }
}
}
