/*
 * Delivers a run of up to 255 spaces in the encoding of the result. The constructor converts one
 * space and fills m_spaceBuffer with 255 copies of it, so that RetrieveData has no conversion to
 * do per row and only delivers the first part of the buffer. m_spaceSize, the bytes of one space,
 * links the two.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSpaceFn.h"

#include <algorithm>
#include <cstring>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"
#include "Support/IWStringConverter.h"
#include "Support/Platform.h"

using namespace Vireo::Support;

namespace
{
    const vireo_uint32 SPACE_FN_MAX_COUNT = 255;
    const char* const SPACE_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETSpaceFn";
}

namespace Vireo
{
namespace SQLEngine
{
    ETSpaceFn::ETSpaceFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments,
                         EncodingType in_resultEncoding) :
        ETUnaryFnT<int>(in_argsMetadata, in_arguments),
        m_spaceSize(0)
    {
        const vireo_wstring space(L" ");
        IWStringConverter* converter = Platform::s_platform->GetWStringConverter();
        const vireo_int32 upperBound = converter->GetUpperBoundLengthAsEncoding(space, in_resultEncoding);
        ET_SCALAR_FN_ASSERT(0 < upperBound, "ETSpaceFn", SPACE_FN_FILE);
        m_spaceBuffer.Resize(SPACE_FN_MAX_COUNT * static_cast<vireo_uint32>(upperBound), false);

        bool truncated = false;
        // The capacity passed is that of a single space, although the buffer has room for 255; the
        // copies are made below from this first one.
        const vireo_int32 written =
            converter->ConvertFromWString(space, m_spaceBuffer.Get(), upperBound, in_resultEncoding, truncated);
        ET_SCALAR_FN_ASSERT(!truncated, "ETSpaceFn", SPACE_FN_FILE);
        ET_SCALAR_FN_ASSERT((0 < written) && (written <= upperBound), "ETSpaceFn", SPACE_FN_FILE);
        m_spaceSize = static_cast<vireo_uint32>(written);
        // Keeps exactly 255 spaces when one took fewer bytes than the bound.
        m_spaceBuffer.Resize(SPACE_FN_MAX_COUNT * m_spaceSize, true);

        // Taken after the last Resize, which may move the buffer.
        unsigned char* buffer = m_spaceBuffer.Get();
        // Starts at 1 because the converted space is already copy 0. With two bytes per space,
        // copy 254 fills bytes 508 and 509 of 510.
        for (vireo_uint32 copy = 1; copy < SPACE_FN_MAX_COUNT; ++copy)
        {
            std::memcpy(buffer + copy * m_spaceSize, buffer, m_spaceSize);
        }
    }

    ETSpaceFn::~ETSpaceFn()
    {
    }

    vireo_wstring ETSpaceFn::GetLogString() const
    {
        return vireo_wstring(L"ETSpaceFn");
    }

    bool ETSpaceFn::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        const vireo_int32 count = *m_typeData;
        // The sign is tested before the cast: -1 as an unsigned number would be huge and be cut to
        // 255 spaces instead of 0.
        const vireo_uint32 clamped =
            (count < 0) ? 0 : std::min(static_cast<vireo_uint32>(count), SPACE_FN_MAX_COUNT);
        return ETStringFnUtils::DeliverBytes(io_request, m_spaceBuffer.Get(), clamped * m_spaceSize);
    }
}
}
