#ifndef VIREO_SQLENGINE_ETRAND1FN_H
#define VIREO_SQLENGINE_ETRAND1FN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtExecutorContext;
    class RURExtRNG;

    // RAND(seed): the first draw of the executor's generator (borrowed and
    // shared, as for RAND()) after seeding it with the INTEGER seed taken as
    // unsigned, so a seed gives the same value in every execution. The
    // generator is seeded again only when the seed differs from the previous
    // row's, or after Open or a NULL seed; a NULL seed gives NULL.
    class ETRand1Fn : public ETUnaryFnT<int>
    {
    public:
        ETRand1Fn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments, RURExtExecutorContext& in_context);

        ~ETRand1Fn() override;

        Support::vireo_wstring GetLogString() const override;

        // Opens the seed and forgets the value drawn before.
        void Open() override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        RURExtRNG& m_rng;
        double m_value;
        vireo_int32 m_seed;
        // m_value belongs to m_seed.
        bool m_isSeeded;
    };
}
}

#endif
