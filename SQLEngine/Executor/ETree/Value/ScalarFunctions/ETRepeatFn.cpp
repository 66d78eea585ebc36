/*
 * Repeats the bytes of a text a given number of times, but builds only the window of the result
 * that the request is to receive, so the whole result need not exist in memory. The arguments are
 * fetched first, then the total length is checked, and last a loop fills the window piece by piece
 * from the text.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRepeatFn.h"

#include <cstdint>
#include <cstring>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"

using namespace Vireo::Support;

namespace
{
    // The most bytes one value carries: the declared length of the long
    // character result.
    const uint64_t REPEAT_FN_MAX_TOTAL = 2147483647;
}

namespace Vireo
{
namespace SQLEngine
{
    ETRepeatFn::ETRepeatFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETBinaryFnT<unsigned char, int>(in_argsMetadata, in_arguments)
    {
    }

    ETRepeatFn::~ETRepeatFn()
    {
    }

    vireo_wstring ETRepeatFn::GetLogString() const
    {
        return vireo_wstring(L"ETRepeatFn");
    }


    bool ETRepeatFn::RetrieveData(DataRequest& io_request)
    {
        const bool textIsNull = ETScalarUtils::RetrieveArgument(*m_firstArg, m_firstData);
        const bool countIsNull = ETScalarUtils::RetrieveArgument(*m_secondArg, m_secondData);
        // A negative count gives null just as a null argument does. It is tested last, so the
        // count is read only when neither argument is null.
        if (textIsNull || countIsNull || (*m_secondTypeData < 0))
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        SqlData& text = *m_firstData.GetSqlData();
        const uint64_t copyLength = text.GetLength();
        // Multiplied in 64 bits so that the check sees the real size: 100000 bytes taken 100000
        // times make 10000000000 and raise the range error.
        const uint64_t total = copyLength * static_cast<uint64_t>(*m_secondTypeData);
        if (total > REPEAT_FN_MAX_TOTAL)
        {
            ETScalarUtils::ThrowRangeError(vireo_wstring(L"REPEAT"));
        }
        SqlData& result = *io_request.GetSqlData();
        uint64_t offset = 0;
        uint64_t count = 0;
        const bool more = ETStringFnUtils::WindowOf(io_request, total, offset, count);
        // Leaving here also keeps an empty window away from the modulo by copyLength, which is 0
        // for an empty text.
        if (0 == count)
        {
            result.SetLength(0);
            return more;
        }
        // Sized first: a growing buffer may move.
        result.SetLength(static_cast<vireo_uint32>(count));
        unsigned char* target = static_cast<unsigned char*>(result.GetBuffer());
        const unsigned char* source = static_cast<const unsigned char*>(text.GetBuffer());
        // The window may begin inside a copy: for "abc" at offset 7 the first piece starts at
        // position 1, the later ones at 0.
        uint64_t position = offset % copyLength;
        uint64_t written = 0;
        while (written < count)
        {
            const uint64_t left = count - written;
            const uint64_t piece = (copyLength - position < left) ? copyLength - position : left;
            std::memcpy(target + written, source + position, static_cast<size_t>(piece));
            written += piece;
            position = 0;
        }
        return more;
    }
}
}
