#ifndef VIREO_SQLENGINE_ETNULLARYFN_H
#define VIREO_SQLENGINE_ETNULLARYFN_H

#include "SQLEngine/Executor/ETree/Value/ETScalarFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the functions without arguments. It has no state: it is
    // open at all times and has no children (GetChild raises as in
    // ETScalarFn). A function that draws or reads something once per
    // execution does so in its own Open.
    class ETNullaryFn : public ETScalarFn
    {
    public:
        ~ETNullaryFn() override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;

    protected:
        ETNullaryFn();
    };
}
}

#endif
