/*
 * A constant value node that adds no state to ETNullaryFn and needs no Open of its own.
 */
#ifndef VIREO_SQLENGINE_ETPIFN_H
#define VIREO_SQLENGINE_ETPIFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNullaryFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // PI(): the double nearest to pi; never NULL.
    class ETPiFn : public ETNullaryFn
    {
    public:
        // Sixteen significant digits suffice here to select that double exactly.
        static constexpr double PI_VALUE = 3.141592653589793;

        ETPiFn();

        ~ETPiFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
