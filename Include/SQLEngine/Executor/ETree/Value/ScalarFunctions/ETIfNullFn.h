#ifndef VIREO_SQLENGINE_ETIFNULLFN_H
#define VIREO_SQLENGINE_ETIFNULLFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"

namespace Vireo
{
namespace SQLEngine
{
    // IFNULL(a, b): b when a is NULL, else a. The first argument is read
    // whole to test it and then read again into the caller's request, so a
    // value that changes between evaluations gives its second one; the
    // second argument is read only when the first is NULL. The caller's
    // offset and maximum size pass through to the chosen argument.
    class ETIfNullFn : public ETBinaryFnT<unsigned char, unsigned char>
    {
    public:
        ETIfNullFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                   Support::AutoPtr<ETValueList> in_arguments);

        ~ETIfNullFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;
    };
}
}

#endif
