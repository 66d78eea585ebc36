#ifndef VIREO_TESTS_TESTHASHERFACTORIES_H
#define VIREO_TESTS_TESTHASHERFACTORIES_H

#include <vector>

#include "SQLEngine/RURExt/RURExtHasherFactory.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // The engine's hasher factory as the behaviour provider installs it:
    // the default factory until identity hashing is switched on; then every
    // key hashes to its own integer value (the key's bytes read as a
    // little-endian number of up to 8 bytes, NULL as 0), so that tests place
    // rows in the buckets they choose.
    class TestIdentityHasherFactory : public SQLEngine::RURExtHasherFactory
    {
    public:
        Support::AutoPtr<Support::IHasher> CreateHasher(const RUR::IColumn& in_column, vireo_uint32 in_seed) override;

        bool m_isIdentity = false;
    };

    // The default factory, recording every seed it is given in order; it
    // answers null (no hasher) for a key of m_refusedSqlType.
    class TestSeedSpyHasherFactory : public SQLEngine::RURExtHasherFactory
    {
    public:
        Support::AutoPtr<Support::IHasher> CreateHasher(const RUR::IColumn& in_column, vireo_uint32 in_seed) override;

        std::vector<vireo_uint32> m_seeds;
        // 0: refuses nothing.
        vireo_int16 m_refusedSqlType = 0;
    };

    // A process-wide swap-disk budget for the scope, the old one restored
    // after: swap files that grow past it fail with "SwapLimitErr".
    class TestSwapDiskLimit
    {
    public:
        explicit TestSwapDiskLimit(vireo_uint64 in_limit);

        ~TestSwapDiskLimit();

    private:
        TestSwapDiskLimit(const TestSwapDiskLimit&) = delete;
        TestSwapDiskLimit& operator=(const TestSwapDiskLimit&) = delete;

        vireo_uint64 m_saved;
    };
}
}

#endif
