#ifndef VIREO_SQLENGINE_ETRAND0FN_H
#define VIREO_SQLENGINE_ETRAND0FN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNullaryFn.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtExecutorContext;
    class RURExtRNG;

    // RAND(): one value in [0, 1) per opening, drawn from the generator of
    // the executor (borrowed, shared by every RAND node of that executor,
    // so a seeded RAND decides what this one draws next); every row between
    // two openings gets the same value. Never NULL.
    class ETRand0Fn : public ETNullaryFn
    {
    public:
        explicit ETRand0Fn(RURExtExecutorContext& in_context);

        ~ETRand0Fn() override;

        Support::vireo_wstring GetLogString() const override;

        // Draws the value of this execution.
        void Open() override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        RURExtRNG& m_rng;
        double m_value;
    };
}
}

#endif
