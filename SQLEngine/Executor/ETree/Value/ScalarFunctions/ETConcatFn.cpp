/*
 * Joins two byte strings and delivers the part of the result that the request asks for.
 * RetrieveData fetches both arguments, answers null if either is null, and has WindowOf turn the
 * request and the total length into an offset and a count. It then copies that window straight
 * from the two arguments, without building the whole result. Each call fetches both arguments
 * again, also when it delivers a later part.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETConcatFn.h"

#include <cstdint>
#include <cstring>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnUtils.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace
{
    const char* const CONCAT_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETConcatFn";
}

namespace Vireo
{
namespace SQLEngine
{
    ETConcatFn::ETConcatFn(Span<const SqlTypeMetadata* const> in_argsMetadata, AutoPtr<ETValueList> in_arguments) :
        ETBinaryFnT<unsigned char, unsigned char>(in_argsMetadata, in_arguments)
    {
    }

    ETConcatFn::~ETConcatFn()
    {
    }

    vireo_wstring ETConcatFn::GetLogString() const
    {
        return vireo_wstring(L"ETConcatFn");
    }


    bool ETConcatFn::RetrieveData(DataRequest& io_request)
    {
        // Bytes are joined without conversion, so both sides must share one encoding. This
        // compares metadata only and can run before any data is fetched.
        ET_SCALAR_FN_ASSERT(m_firstData.GetSqlData()->GetMetadata()->GetEncoding() ==
                                m_secondData.GetSqlData()->GetMetadata()->GetEncoding(),
                            "ETConcatFn", CONCAT_FN_FILE);
        const bool firstIsNull = ETScalarUtils::RetrieveArgument(*m_firstArg, m_firstData);
        const bool secondIsNull = ETScalarUtils::RetrieveArgument(*m_secondArg, m_secondData);
        if (firstIsNull || secondIsNull)
        {
            return ETScalarUtils::DeliverNull(io_request);
        }
        SqlData& first = *m_firstData.GetSqlData();
        SqlData& second = *m_secondData.GetSqlData();
        // Held in 64 bits so that adding the second length does not wrap at 32 bits.
        const uint64_t firstLength = first.GetLength();
        const uint64_t total = firstLength + second.GetLength();
        SqlData& result = *io_request.GetSqlData();
        uint64_t offset = 0;
        uint64_t count = 0;
        const bool more = ETStringFnUtils::WindowOf(io_request, total, offset, count);
        if (0 == count)
        {
            // An empty window still sets the length, so the result does not keep an earlier one.
            result.SetLength(0);
            return more;
        }
        // The window can exceed what 32 bits hold only when no maximum cut it.
        const vireo_uint32 length = VIREO_NUMBER_CAST(vireo_uint32, count);
        // Sized first: a growing buffer may move.
        result.SetLength(length);
        unsigned char* target = static_cast<unsigned char*>(result.GetBuffer());
        uint64_t written = 0;
        // With lengths 5 and 4, offset 3 and count 4, two bytes come from the first string and the
        // next two from the start of the second.
        if (offset < firstLength)
        {
            const uint64_t fromFirst = (count < firstLength - offset) ? count : firstLength - offset;
            std::memcpy(target, static_cast<const unsigned char*>(first.GetBuffer()) + offset,
                        static_cast<size_t>(fromFirst));
            written = fromFirst;
        }
        if (written < count)
        {
            // A window that starts past the first string skips into the second: first length 5 and
            // offset 7 start at its byte 2.
            const uint64_t secondStart = (offset >= firstLength) ? offset - firstLength : 0;
            std::memcpy(target + written, static_cast<const unsigned char*>(second.GetBuffer()) + secondStart,
                        static_cast<size_t>(count - written));
        }
        return more;
    }
}
}
