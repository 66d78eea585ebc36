#ifndef VIREO_SQLENGINE_ETEXTRACTFN_H
#define VIREO_SQLENGINE_ETEXTRACTFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETBinaryFnT.h"
#include "SQLEngine/SEDefs.h"

namespace Vireo
{
namespace SQLEngine
{
    // EXTRACT(field FROM source): one field of a date, time, timestamp or
    // interval T. The field is fixed when the node is built; argument 0 (its
    // name) is never evaluated, only the source is, once per row. Integer
    // fields are written as a signed 32-bit integer, interval fields signed
    // by the interval's sign; SECOND is an exact number at the source's
    // fractional precision (the fraction cut, not rounded). A NULL source
    // gives NULL. A field that T does not carry raises SELogicErrorException.
    // Instantiated for ZUZDate, ZUZTime, ZUZTimestamp and the nine interval
    // value types.
    template <typename T>
    class ETExtractFn : public ETBinaryFnT<unsigned char, T>
    {
    public:
        ETExtractFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                    Support::AutoPtr<ETValueList> in_arguments, SEExtractType in_extractType);

        ~ETExtractFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        SEExtractType m_extractType;
    };
}
}

#endif
