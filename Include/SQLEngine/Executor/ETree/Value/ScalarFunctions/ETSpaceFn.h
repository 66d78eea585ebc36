#ifndef VIREO_SQLENGINE_ETSPACEFN_H
#define VIREO_SQLENGINE_ETSPACEFN_H

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUnaryFnT.h"
#include "Support/AutoArrayPtr.h"
#include "Support/EncodingInfo.h"

namespace Vireo
{
namespace SQLEngine
{
    // SPACE(n): n spaces in the result's encoding, n clamped into 0 .. 255.
    // The spaces are encoded once, here; a row copies out of that buffer.
    class ETSpaceFn : public ETUnaryFnT<int>
    {
    public:
        ETSpaceFn(Support::Span<const Support::SqlTypeMetadata* const> in_argsMetadata,
                  Support::AutoPtr<ETValueList> in_arguments, Support::EncodingType in_resultEncoding);

        ~ETSpaceFn() override;

        Support::vireo_wstring GetLogString() const override;

        bool RetrieveData(Support::DataRequest& io_request) override;

    private:
        // 255 encoded spaces back to back.
        Support::AutoArrayPtr<unsigned char> m_spaceBuffer;

        // The bytes of one encoded space.
        vireo_uint32 m_spaceSize;
    };
}
}

#endif
