/*
 * Turns an integer code from 0 to 255 into a one-character string, read as Latin1. A null argument
 * or a code outside that range gives null, not an error.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCharFn.h"

#include "RUR/RURTypeUtilities.h"
#include "Support/EncodingInfo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{

    ETCharFn::ETCharFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETUnaryFnT<int>(in_argsMetadata, in_arguments)
    {
    }

    ETCharFn::~ETCharFn()
    {
    }

    vireo_wstring ETCharFn::GetLogString() const
    {
        return vireo_wstring(L"ETCharFn");
    }

    bool ETCharFn::RetrieveData(DataRequest& io_request)
    {
        if (ETScalarUtils::RetrieveArgument(*m_argument, m_argData))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295 and fails
        // like 256.
        const vireo_uint32 code = static_cast<vireo_uint32>(*m_typeData);
        if (code > 255)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        // Latin1 maps each byte to the code point of the same value.
        const unsigned char byte = static_cast<unsigned char>(code);
        // The length is given explicitly, so code 0 still makes a string of one character.
        const vireo_wstring character(&byte, 1, ENC_LATIN1);
        // The request's offset and maximum size go along, and the writer's result becomes this
        // method's own.
        return RUR::RURTypeUtilities::OutputWVarCharStringData(character, io_request.GetSqlData(),
                                                                io_request.GetOffset(), io_request.GetMaxSize());
    }
}
}
