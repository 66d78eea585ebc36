#ifndef VIREO_SQLENGINE_ETCUSTOMFN_H
#define VIREO_SQLENGINE_ETCUSTOMFN_H

#include <vector>

#include "SQLEngine/Executor/ETree/Value/ETScalarFn.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/RURExt/RURExtInputParameterValue.h"
#include "SQLEngine/RURExt/RURExtScalarFunction.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A call of a scalar function the data engine supplies. The function
    // computes the row's value at offset 0 (Execute) and serves it, in the
    // caller's windows, through its own RetrieveData; NULL is its business.
    // The input values are made once, one per argument, reading the argument
    // nodes on demand.
    class ETCustomFn : public ETScalarFn
    {
    public:
        // Takes the arguments over; their count must match the function's
        // input metadata (else the assertion fails and nothing is kept).
        ETCustomFn(Support::SharedPtr<RURExtScalarFunction> in_scalarFn, Support::AutoPtr<ETValueList> in_arguments);

        // The input values, then the arguments, then the function.
        ~ETCustomFn() override;

        vireo_uint32 GetChildCount() const override;
        ETNode* GetChild(vireo_uint32 in_index) override;

        // "ETCustomFn: " and the function's name.
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        Support::SharedPtr<RURExtScalarFunction> m_scalarFn;
        Support::AutoPtr<ETValueList> m_arguments;
        std::vector<RURExtInputParameterValue> m_inputValues;
    };
}
}

#endif
