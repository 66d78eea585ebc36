/*
 * Evaluates the expression behind a seek condition and hands the result out as a raw key segment.
 * EvaluateValue fills m_dataRequest, SetData reduces a value to a pointer and a length, and
 * GetData returns that segment unless the conversion status marks the value as out of range. The
 * segment points into the value's own buffer, so it holds good only while that buffer stays in
 * place and unchanged.
 */
#include "SQLEngine/Executor/ETree/Value/ETSeekConditionDataSource.h"

#include "RUR/IResult.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/EncodingInfo.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const SEEK_SOURCE_FILE = "Executor/ETree/Value/ETSeekConditionDataSource";

    // What a NULL sought as the empty string points at: a key needs a
    // non-null pointer to count as a value.
    const unsigned char SEEK_EMPTY_KEY[1] = { 0 };

    // The checks come before the request exists, which copies the type.
    const SqlTypeMetadata& SeekCheckedValueType(const SharedPtr<ETValueExpr>& in_valueExpr,
                                                const SqlTypeMetadata& in_metadata)
    {
        if (in_valueExpr.IsNull())
        {
            SE_THROW_INVALID_ARG(SEEK_SOURCE_FILE);
        }
        if (ZUZ_BUFFER_OWNED != in_metadata.GetBufferOwnership())
        {
            SE_THROW_INVALID_OPR("ETSeekConditionDataSource", SEEK_SOURCE_FILE);
        }
        return in_metadata;
    }
}

    // The check reads m_valueExpr because in_valueExpr has been moved from by then, so the class
    // has to declare m_valueExpr ahead of m_dataRequest.
    ETSeekConditionDataSource::ETSeekConditionDataSource(SharedPtr<ETValueExpr> in_valueExpr,
                                                         const SqlTypeMetadata& in_metadata, bool in_isNullEmpty) :
        m_valueExpr(std::move(in_valueExpr)),
        m_dataRequest(SeekCheckedValueType(m_valueExpr, in_metadata), true),
        m_conversionStatus(ET_SEEK_DATA_CONVERTED),
        m_isNullEmpty(in_isNullEmpty)
    {
        SetCacheInvalid(true);
        m_dataRequest.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
    }

    ETSeekConditionDataSource::~ETSeekConditionDataSource()
    {
    }

    RURExtKeySegment ETSeekConditionDataSource::GetData() const
    {
        // A value outside the range has no usable key, so asking for one raises an error instead
        // of returning a stale or empty segment.
        if ((ET_SEEK_DATA_BELOW_RANGE == m_conversionStatus) || (ET_SEEK_DATA_ABOVE_RANGE == m_conversionStatus))
        {
            SE_THROW_INVALID_OPR("GetData", SEEK_SOURCE_FILE);
        }
        return m_keySegment;
    }

    void ETSeekConditionDataSource::SetData(SqlData& io_data)
    {
        if (io_data.IsNull())
        {
            // Both cases have length 0; only the pointer tells an empty key from no value at all.
            m_keySegment.m_data = m_isNullEmpty ? SEEK_EMPTY_KEY : nullptr;
            m_keySegment.m_length = 0;
            return;
        }
        m_keySegment.m_data = io_data.GetBuffer();
        m_keySegment.m_length = io_data.GetLength();
    }

    void ETSeekConditionDataSource::ClearData()
    {
        m_keySegment = RURExtKeySegment();
    }

    // Drops at most one trailing zero code unit from character data. With two-byte units, 6 bytes
    // ending in 00 00 become 4, while a last unit of 41 00 stays because every byte of it must be
    // zero.
    void ETSeekConditionDataSource::RemoveNullTerminator(SqlData& io_data)
    {
        const SqlTypeMetadata& type = *io_data.GetMetadata();
        if (io_data.IsNull() || !type.IsAnyCharacterType())
        {
            return;
        }
        const vireo_uint32 unit = EncodingInfo::GetNumBytesInCodeUnit(type.GetEncoding());
        const vireo_uint32 length = io_data.GetLength();
        if (length < unit)
        {
            return;
        }
        const unsigned char* last = static_cast<const unsigned char*>(io_data.GetBuffer()) + (length - unit);
        for (vireo_uint32 i = 0; i < unit; ++i)
        {
            if (0 != last[i])
            {
                return;
            }
        }
        io_data.SetLength(length - unit);
    }

    void ETSeekConditionDataSource::EvaluateValue()
    {
        // The request is reused between evaluations, so the NULL flag and offset of the previous
        // one must not carry over.
        m_dataRequest.GetSqlData()->SetNull(false);
        m_dataRequest.SetOffset(0);
        m_valueExpr->RetrieveData(m_dataRequest);
        RemoveNullTerminator(*m_dataRequest.GetSqlData());
    }
}
}
