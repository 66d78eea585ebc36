/*
 * A value node without arguments whose RetrieveData supplies the NULL, while opening, closing and
 * the open state are inherited unchanged from ETNullaryFn.
 */
#ifndef VIREO_SQLENGINE_ETNULLFN_H
#define VIREO_SQLENGINE_ETNULLFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETNullaryFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // NULL(): NULL on every row.
    class ETNullFn : public ETNullaryFn
    {
    public:
        ETNullFn();

        ~ETNullFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
