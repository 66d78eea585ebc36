/*
 * Converts the value of a seek condition to the type of the column it is compared with, and
 * reports how the converted key relates to the original value. The constructor settles the target
 * type, its holder and the converter; UpdateData then evaluates, converts and publishes the key,
 * while Judge maps the conversion result to a status. Key and status are cached together, so calls
 * made while the cache is valid just hand back the stored status. Conversion results that have no
 * status go to RaiseThroughCheck.
 */
#include "SQLEngine/Executor/ETree/Value/ETConvertingSeekConditionDataSource.h"

#include "RUR/IColumn.h"
#include "RUR/IConnection.h"
#include "SQLEngine/Indexes/AEIndexUtilities.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const CONVERTING_SOURCE_FILE = "Executor/ETree/Value/ETConvertingSeekConditionDataSource";

    // A key length is unsigned 32-bit: a larger target could not be handed
    // to the index.
    const vireo_uint64 CONVERTING_SOURCE_KEY_LIMIT = static_cast<vireo_uint64>(1) << 32;
}

    // The base class is given the value's own type, not the column's. in_isNullEmpty takes effect
    // only when the column is a character type.
    ETConvertingSeekConditionDataSource::ETConvertingSeekConditionDataSource(
        SharedPtr<ETValueExpr> in_valueExpr, RUR::IColumn& in_valueColumn, const SqlTypeMetadata& in_columnMetadata,
        IWarningListener& in_warningListener, bool in_isNullEmpty, RUR::IConnection* in_connection) :
        ETSeekConditionDataSource(std::move(in_valueExpr), *in_valueColumn.GetMetadata(),
                                  in_isNullEmpty && in_columnMetadata.IsAnyCharacterType()),
        m_targetMetadata(in_columnMetadata.Clone()),
        m_warningListener(in_warningListener),
        m_connection(in_connection)
    {
        const SqlTypeMetadata& valueType = *in_valueColumn.GetMetadata();
        if (!AEIndexUtilities::IsSupportedConversionForIndexing(valueType, *m_targetMetadata))
        {
            SE_THROW_INVALID_ARG(CONVERTING_SOURCE_FILE);
        }
        // The metadata is a clone, so this setting and the length set below leave the caller's
        // column metadata unchanged.
        m_targetMetadata->SetBufferOwnership(ZUZ_BUFFER_OWNED);

        // A character or binary target as long as the value, so that no
        // converted value is cut short; its holder is grown once to that.
        vireo_uint64 size = 0;
        const bool grows = m_targetMetadata->IsBinaryType() || m_targetMetadata->IsAnyCharacterType();
        if (grows)
        {
            // With a value of length 10 and a column of length 5, the target gets length 10. Cut
            // to 5, the key could equal a column entry that the full value does not match.
            m_targetMetadata->SetLength(valueType.GetLength());
            size = m_targetMetadata->GetOctetLength();
            // The size is cast to 32 bits below: 4294967295 still fits, while 4294967296 would
            // become 0.
            if (size >= CONVERTING_SOURCE_KEY_LIMIT)
            {
                SE_THROW_INVALID_ARG(CONVERTING_SOURCE_FILE);
            }
        }

        // Without a connection the process-wide factory is used; the converter factory below is
        // chosen the same way.
        SqlDataFactory* dataFactory = (nullptr != m_connection) ? m_connection->GetSqlDataFactory()
                                                                : SingletonWrapperT<SqlDataFactory>::GetInstance();
        // Created only now because the holder is built from the finished metadata, including the
        // new length.
        m_targetData = dataFactory->CreateNewSqlData(*m_targetMetadata);
        if (grows)
        {
            m_targetData->SetLength(static_cast<vireo_uint32>(size));
            // No value is held yet, so the length goes back to 0.
            m_targetData->SetLength(0);
        }

        SqlConverterFactory* converterFactory = (nullptr != m_connection)
                                                    ? m_connection->GetSqlConverterFactory()
                                                    : SingletonWrapperT<SqlConverterFactory>::GetInstance();
        // Comes last because it is built for a pair of holders: the request's, which is the source
        // of each conversion, and the target. UpdateData passes the same pair to Convert.
        m_converter = converterFactory->CreateNewSqlToSqlConverter(*m_dataRequest.GetSqlData(), *m_targetData,
                                                                   &m_warningListener);
    }

    ETConvertingSeekConditionDataSource::~ETConvertingSeekConditionDataSource()
    {
    }

    // Returns true when a new key was worked out and false when the cached one still stands;
    // out_status is set in both cases.
    bool ETConvertingSeekConditionDataSource::UpdateData(ETSeekConditionDataConversionStatus& out_status)
    {
        if (!IsCacheInvalid())
        {
            out_status = m_conversionStatus;
            return false;
        }
        EvaluateValue();
        AutoPtr<ConversionResult> result(m_converter->Convert(*m_dataRequest.GetSqlData(), *m_targetData));
        // Done before the data is published, so that the key does not carry a terminator.
        RemoveNullTerminator(*m_targetData);
        // No result object means the conversion had nothing to report, so the key stands for the
        // value as it is.
        const ETSeekConditionDataConversionStatus status = result.IsNull() ? ET_SEEK_DATA_CONVERTED : Judge(result);
        if ((ET_SEEK_DATA_BELOW_RANGE == status) || (ET_SEEK_DATA_ABOVE_RANGE == status))
        {
            // A value outside the target's range has no key to seek with; the status alone tells
            // on which side it lies. Rounded keys are still published below.
            ClearData();
        }
        else
        {
            SetData(*m_targetData);
        }
        m_conversionStatus = status;
        // Reached only once key and status are both in place. If Judge throws, this line is
        // skipped and the failed conversion is not marked as cached.
        SetCacheInvalid(false);
        out_status = status;
        return true;
    }

    // Range and rounding results become statuses instead of errors, since a seek can still use
    // them. If 300 is too large for the target, the answer is ET_SEEK_DATA_ABOVE_RANGE; if 2.7
    // becomes 2, it is ET_SEEK_DATA_ROUNDED_DOWN.
    ETSeekConditionDataConversionStatus ETConvertingSeekConditionDataSource::Judge(
        AutoPtr<ConversionResult>& io_result)
    {
        switch (io_result->GetConversionState())
        {
            case CONV_NUMERIC_OUT_OF_RANGE:
            case CONV_INTERVAL_FIELD_OVERFLOW:
            {
                const TypeConversionOverflowSpecifier side = io_result->GetOverflowSpecifier();
                switch (side)
                {
                    case CONV_OVERFLOW_TOO_SMALL:
                        return ET_SEEK_DATA_BELOW_RANGE;
                    case CONV_OVERFLOW_TOO_LARGE:
                        return ET_SEEK_DATA_ABOVE_RANGE;
                    // An overflow without a known side cannot be placed below or above the range,
                    // so it is raised as an error.
                    case CONV_OVERFLOW_INVALID:
                        RaiseThroughCheck(io_result);
                    default:
                        VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(side));
                }
            }
            case CONV_FRACTIONAL_TRUNCATION:
            {
                const TypeConversionFractionalTruncationSpecifier direction =
                    io_result->GetFractionalTruncationSpecifier();
                switch (direction)
                {
                    case CONV_TRUNCATION_ROUNDED_DOWN:
                        return ET_SEEK_DATA_ROUNDED_DOWN;
                    case CONV_TRUNCATION_ROUNDED_UP:
                        return ET_SEEK_DATA_ROUNDED_UP;
                    default:
                        VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(direction));
                }
            }
            default:
                RaiseThroughCheck(io_result);
        }
    }

    // Not expected to return: the callers in Judge have no status to give after it and rely on
    // CheckConversionResult throwing.
    void ETConvertingSeekConditionDataSource::RaiseThroughCheck(AutoPtr<ConversionResult>& io_result)
    {
        // Relinquish hands the result object over, so io_result no longer owns it after this call.
        ConversionUtilities::CheckConversionResult(&m_warningListener, io_result.Relinquish(), 0, 0);
        VIREO_ASSERT_MSG(false, "%s", "CheckConversionResult should have thrown.");
    }
}
}
