// The converting data sources of the converter factory: a value of one SQL
// type read in pieces as a value of another. Character data is transcoded
// piece by piece, binary data turned into or read from hexadecimal text
// piece by piece, and every other pair converted whole with the piece cut
// out of the result.

#include <sqlext.h>
#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/DataRequest.h"
#include "Support/DataSource.h"
#include "Support/IWStreamConverter.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/Platform.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "Support/vireo_string.h"
#include "vireotools.h"
#include "vireotrace.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The encoding adapter's source pieces, the first size of its buffer for
    // a whole read, and its discard window while it skips.
    const vireo_int32 ENCODING_PIECE_SIZE = 65536;

    // The most hexadecimal text converted at once to check the text before
    // a requested piece.
    const vireo_uint64 VALIDATION_CHUNK_SIZE = 33554432;

    const vireo_int64 NO_TOTAL = SQL_NO_TOTAL;

    // What a fetch found.
    enum FetchOutcome
    {
        FETCHED_VALUE,
        FETCHED_NULL,
        FETCHED_DEFAULT
    };

    // The bytes of two hexadecimal digits in the text's encoding.
    vireo_uint32 HexBytesPerSourceByte(EncodingType in_encoding)
    {
        return 2 * static_cast<vireo_uint32>(SqlToCCodeUnitWidth(in_encoding));
    }

    // What the factory hands every converting adapter it makes.
    struct AdapterArguments
    {
        DataSource& m_source;
        const vireo_uint64& m_retrievalCounter;
        const SqlTypeMetadata& m_sourceMetadata;
        const SqlTypeMetadata& m_targetMetadata;
        SqlDataFactory& m_dataFactory;
        IWarningListener& m_listener;
        SqlConverterFactory& m_converters;
    };

    // The wrapped source writes straight into the caller's holder.
    class PassthroughDataSource : public DataSource
    {
    public:
        PassthroughDataSource(DataSource& in_source, AutoPtr<SqlData>& io_wrapper,
                              SqlDataFactory::WrappedSqlDataSetter& in_setter)
            : m_source(in_source),
              m_wrapper(io_wrapper.Relinquish()),
              m_setter(in_setter),
              m_request(*m_wrapper)
        {
        }

        vireo_int64 RetrieveData(DataRequest& io_dataRequest) override
        {
            VIREO_ASSERT(io_dataRequest.GetSqlData());
            m_setter.SetWrappedSqlData(*io_dataRequest.GetSqlData());
            m_request.SetOffset(io_dataRequest.GetOffset());
            m_request.SetMaxSize(io_dataRequest.GetMaxSize());
            m_request.SetIsDefault(false);
            m_wrapper->SetNull(false);
            vireo_int64 remaining = 0;
            try
            {
                remaining = m_source.RetrieveData(m_request);
            }
            catch (...)
            {
                m_setter.Finalize();
                VIREO_TRACE(1, "Rethrowing current exception");
                throw;
            }
            if (m_request.IsDefault())
            {
                io_dataRequest.SetIsDefault(true);
                return 0;
            }
            m_setter.Finalize();
            return remaining;
        }

    private:
        DataSource& m_source;
        AutoPtr<SqlData> m_wrapper;
        SqlDataFactory::WrappedSqlDataSetter& m_setter;
        DataRequest m_request;
    };

    // What every converting adapter has: the source, a holder of the
    // source's type, and the retrieval counter with its value at the last
    // fetch. It starts one behind, so the first call fetches.
    class BaseConvertingDataSource : public DataSource
    {
    protected:
        explicit BaseConvertingDataSource(const AdapterArguments& in_args)
            : m_source(in_args.m_source),
              m_sourceSqlData(in_args.m_dataFactory.CreateNewSqlData(in_args.m_sourceMetadata)),
              m_retrievalCounter(&in_args.m_retrievalCounter),
              m_lastRetrievalCounter(in_args.m_retrievalCounter - 1)
        {
            VIREO_ASSERT(!m_sourceSqlData.IsNull());
        }

        bool HasCounterChanged() const
        {
            return *m_retrievalCounter != m_lastRetrievalCounter;
        }

        void StoreCounter()
        {
            m_lastRetrievalCounter = *m_retrievalCounter;
        }

        DataSource& m_source;
        AutoPtr<SqlData> m_sourceSqlData;
        const vireo_uint64* m_retrievalCounter;
        vireo_uint64 m_lastRetrievalCounter;
    };

    // The adapters that convert through a SQL-to-SQL converter of the
    // factory, reporting its results to the listener.
    class SqlToSqlConverterDataSource : public BaseConvertingDataSource
    {
    protected:
        explicit SqlToSqlConverterDataSource(const AdapterArguments& in_args)
            : BaseConvertingDataSource(in_args),
              m_listener(&in_args.m_listener),
              m_converter(MakeConverter(in_args))
        {
        }

        // The holder of the source's type into io_target; a result is
        // posted, or thrown when it is an error, and deleted either way.
        void ConvertInto(SqlData& in_source, SqlData& io_target)
        {
            ConversionResult* result = m_converter->Convert(in_source, io_target);
            if (nullptr != result)
            {
                ConversionUtilities::CheckConversionResult(m_listener, result, 0, 0);
            }
        }

        IWarningListener* m_listener;
        AutoPtr<ISqlToSqlConverter> m_converter;

    private:
        AutoPtr<ISqlToSqlConverter> MakeConverter(const AdapterArguments& in_args)
        {
            AutoPtr<SqlData> target =
                in_args.m_dataFactory.CreateNewSqlData(in_args.m_targetMetadata);
            AutoPtr<ISqlToSqlConverter> result = in_args.m_converters.CreateNewSqlToSqlConverter(
                *m_sourceSqlData, *target, &in_args.m_listener);
            VIREO_ASSERT(!result.IsNull());
            return result;
        }
    };

    // Every pair but character and binary data: the whole value is fetched
    // once a retrieval and converted at each call; a character or binary
    // target gets the requested piece of the result.
    class SingleShotConvertingDataSource : public SqlToSqlConverterDataSource
    {
    public:
        explicit SingleShotConvertingDataSource(const AdapterArguments& in_args)
            : SqlToSqlConverterDataSource(in_args),
              m_limitReturnedData(in_args.m_targetMetadata.IsAnyCharacterType() ||
                                  in_args.m_targetMetadata.IsBinaryType()),
              m_sourceIsDefault(false)
        {
        }

        vireo_int64 RetrieveData(DataRequest& io_dataRequest) override
        {
            VIREO_ASSERT(io_dataRequest.GetSqlData());
            if (HasCounterChanged())
            {
                m_sourceSqlData->SetNull(false);
                DataRequest whole(*m_sourceSqlData);
                whole.SetOffset(0);
                whole.SetMaxSize(-1);
                m_source.RetrieveData(whole);
                m_sourceIsDefault = whole.IsDefault();
                StoreCounter();
            }
            if (m_sourceIsDefault)
            {
                io_dataRequest.SetIsDefault(true);
                return 0;
            }
            SqlData& target = *io_dataRequest.GetSqlData();
            ConvertInto(*m_sourceSqlData, target);
            if (target.IsNull())
            {
                return 0;
            }
            const vireo_int64 length = target.GetConvertedLength();
            return m_limitReturnedData ? LimitReturnedData(io_dataRequest, length) : length;
        }

    private:
        // The piece of the converted value that the request asks for, moved
        // to the front of the target; the bytes from the offset to the end.
        static vireo_int64 LimitReturnedData(DataRequest& io_dataRequest, vireo_int64 in_length)
        {
            SqlData& target = *io_dataRequest.GetSqlData();
            const vireo_int64 offset = io_dataRequest.GetOffset();
            const vireo_int64 maxSize = io_dataRequest.GetMaxSize();
            if (0 == offset)
            {
                if (-1 != maxSize)
                {
                    VIREO_ASSERT(io_dataRequest.GetMaxSize() >= 0);
                    target.SetLength(static_cast<vireo_uint32>(std::min(in_length, maxSize)));
                }
                return in_length;
            }
            VIREO_ASSERT(io_dataRequest.GetOffset() > 0);
            if (offset >= in_length)
            {
                return 0;
            }
            vireo_int64 count = in_length - offset;
            if (-1 != maxSize)
            {
                VIREO_ASSERT(io_dataRequest.GetMaxSize() >= 0);
                count = std::min(count, maxSize);
            }
            // Room counted from the offset, so that the move never reads past
            // the target's bytes either.
            const vireo_int64 held = target.GetLength();
            unsigned char* const buffer = static_cast<unsigned char*>(target.GetBuffer());
            vireo_memmove(buffer, static_cast<size_t>((offset < held) ? held - offset : 0),
                          buffer + offset, static_cast<size_t>(count));
            if (static_cast<vireo_int64>(target.GetLength()) != count)
            {
                target.SetLength(static_cast<vireo_uint32>(count));
            }
            return in_length - offset;
        }

        const bool m_limitReturnedData;
        bool m_sourceIsDefault;
    };

    // Binary data to binary data or hexadecimal text and back, one source
    // piece a call: the target's offset and maximum size map to the
    // source's, and the answer maps back.
    class MultiPartConvertingDataSource : public SqlToSqlConverterDataSource
    {
    public:
        explicit MultiPartConvertingDataSource(const AdapterArguments& in_args)
            : SqlToSqlConverterDataSource(in_args),
              m_dataRequest(*m_sourceSqlData),
              m_remainingSourceData(0),
              m_outcome(FETCHED_VALUE)
        {
        }

        vireo_int64 RetrieveData(DataRequest& io_dataRequest) override
        {
            VIREO_ASSERT(io_dataRequest.GetSqlData());
            if (MustFetch(io_dataRequest))
            {
                SetSourceDataRequestFromTargetDataRequest(m_dataRequest, io_dataRequest);
                RetrieveFromSource(m_dataRequest.GetOffset(), m_dataRequest.GetMaxSize());
            }
            if (FETCHED_DEFAULT == m_outcome)
            {
                io_dataRequest.SetIsDefault(true);
                return 0;
            }
            if (FETCHED_NULL == m_outcome)
            {
                io_dataRequest.GetSqlData()->SetNull(true);
                return 0;
            }
            ConvertInto(*m_sourceSqlData, *io_dataRequest.GetSqlData());
            VIREO_ASSERT(!io_dataRequest.GetSqlData()->IsNull());
            if (NO_TOTAL == m_remainingSourceData)
            {
                return NO_TOTAL;
            }
            return GetRemainingTargetData(io_dataRequest.GetSqlData()->GetLength(),
                                          static_cast<vireo_uint64>(m_remainingSourceData));
        }

    protected:
        // The source's offset and maximum size for the target's.
        virtual void SetSourceDataRequestFromTargetDataRequest(DataRequest& io_source,
                                                               DataRequest& in_target) = 0;

        // The answer for the target: the bytes returned and what the source
        // bytes left make in the target.
        virtual vireo_int64 GetRemainingTargetData(vireo_uint32 in_bytesReturnedInCurrentCall,
                                                   vireo_uint64 in_remainingSourceData) = 0;

        // A piece from the source into m_sourceSqlData, with the counter
        // stored and m_remainingSourceData left counting the source bytes
        // after the piece (or SQL_NO_TOTAL).
        FetchOutcome RetrieveFromSource(vireo_int32 in_offset, vireo_int32 in_maxSize)
        {
            m_dataRequest.SetOffset(in_offset);
            m_dataRequest.SetMaxSize(in_maxSize);
            m_dataRequest.SetIsDefault(false);
            m_sourceSqlData->SetNull(false);
            m_remainingSourceData = m_source.RetrieveData(m_dataRequest);
            StoreCounter();
            if (NO_TOTAL != m_remainingSourceData)
            {
                VIREO_ASSERT(m_remainingSourceData >= 0);
            }
            if (m_dataRequest.IsDefault())
            {
                m_outcome = FETCHED_DEFAULT;
            }
            else if (m_sourceSqlData->IsNull())
            {
                m_outcome = FETCHED_NULL;
            }
            else
            {
                m_outcome = FETCHED_VALUE;
                if (NO_TOTAL != m_remainingSourceData)
                {
                    VIREO_ASSERT(m_remainingSourceData >= m_dataRequest.GetSqlData()->GetLength());
                    m_remainingSourceData -= m_dataRequest.GetSqlData()->GetLength();
                }
            }
            return m_outcome;
        }

        bool SourceHasMoreData() const
        {
            return (NO_TOTAL == m_remainingSourceData) || (0 < m_remainingSourceData);
        }

        // Checked narrowing of a source position to a request's field.
        static vireo_int32 ToRequestField(vireo_uint64 in_value)
        {
            return VIREO_NUMBER_CAST(vireo_int32, in_value);
        }

        DataRequest m_dataRequest;
        vireo_int64 m_remainingSourceData;
        FetchOutcome m_outcome;

    private:
        // A new retrieval always fetches. Within one, a NULL or DEFAULT
        // outcome is replayed; the piece held is converted again when the
        // request is the whole rest and nothing remained, or when the piece
        // reaches as far as the request; otherwise the source is asked.
        bool MustFetch(const DataRequest& in_target) const
        {
            if (HasCounterChanged())
            {
                return true;
            }
            if (FETCHED_VALUE != m_outcome)
            {
                return false;
            }
            const vireo_int64 offset = in_target.GetOffset();
            const vireo_int64 maxSize = in_target.GetMaxSize();
            if (offset == m_dataRequest.GetOffset())
            {
                return true;
            }
            if (-1 == maxSize)
            {
                return SourceHasMoreData();
            }
            if (maxSize < -1)
            {
                return true;
            }
            const vireo_int64 pieceEnd =
                m_dataRequest.GetOffset() +
                static_cast<vireo_int64>(m_dataRequest.GetSqlData()->GetLength());
            return pieceEnd < offset + maxSize;
        }
    };

    class BinaryToBinaryDataSource : public MultiPartConvertingDataSource
    {
    public:
        explicit BinaryToBinaryDataSource(const AdapterArguments& in_args)
            : MultiPartConvertingDataSource(in_args)
        {
        }

    protected:
        void SetSourceDataRequestFromTargetDataRequest(DataRequest& io_source,
                                                       DataRequest& in_target) override
        {
            io_source.SetOffset(in_target.GetOffset());
            io_source.SetMaxSize(in_target.GetMaxSize());
        }

        vireo_int64 GetRemainingTargetData(vireo_uint32 in_bytesReturnedInCurrentCall,
                                           vireo_uint64 in_remainingSourceData) override
        {
            if (in_remainingSourceData >
                static_cast<vireo_uint64>(INT64_MAX - in_bytesReturnedInCurrentCall))
            {
                return NO_TOTAL;
            }
            return in_bytesReturnedInCurrentCall +
                   static_cast<vireo_int64>(in_remainingSourceData);
        }
    };

    // Binary data read as hexadecimal text of H bytes a source byte.
    class BinaryToHexDataSource : public MultiPartConvertingDataSource
    {
    public:
        explicit BinaryToHexDataSource(const AdapterArguments& in_args)
            : MultiPartConvertingDataSource(in_args),
              m_hexBytesPerSourceByte(HexBytesPerSourceByte(in_args.m_targetMetadata.GetEncoding()))
        {
            VIREO_ASSERT_MSG(in_args.m_sourceMetadata.IsBinaryType(), "%s",
                             "in_sourceMetadata.IsBinaryType()");
            VIREO_ASSERT_MSG(in_args.m_targetMetadata.IsAnyCharacterType(), "%s",
                             "in_targetMetadata.IsAnyCharacterType()");
        }

    protected:
        void SetSourceDataRequestFromTargetDataRequest(DataRequest& io_source,
                                                       DataRequest& in_target) override
        {
            const vireo_uint32 offset = static_cast<vireo_uint32>(in_target.GetOffset());
            VIREO_ASSERT_MSG(0 == (offset % m_hexBytesPerSourceByte),
                             "Fetch offset (= %zd) not a multiple of the size of two hexits in "
                             "the target encoding (= %zu bytes)!",
                             static_cast<ssize_t>(in_target.GetOffset()),
                             static_cast<size_t>(m_hexBytesPerSourceByte));
            io_source.SetOffset(ToRequestField(offset / m_hexBytesPerSourceByte));
            const vireo_int32 maxSize = in_target.GetMaxSize();
            io_source.SetMaxSize(
                (-1 == maxSize)
                    ? -1
                    : ToRequestField(static_cast<vireo_uint32>(maxSize) / m_hexBytesPerSourceByte));
        }

        vireo_int64 GetRemainingTargetData(vireo_uint32 in_bytesReturnedInCurrentCall,
                                           vireo_uint64 in_remainingSourceData) override
        {
            VIREO_ASSERT((in_bytesReturnedInCurrentCall % m_hexBytesPerSourceByte) == 0);
            if (in_remainingSourceData >
                static_cast<vireo_uint64>(INT64_MAX) / m_hexBytesPerSourceByte)
            {
                return NO_TOTAL;
            }
            const vireo_uint64 remaining = in_remainingSourceData * m_hexBytesPerSourceByte;
            if (remaining > static_cast<vireo_uint64>(INT64_MAX - in_bytesReturnedInCurrentCall))
            {
                return NO_TOTAL;
            }
            return in_bytesReturnedInCurrentCall + static_cast<vireo_int64>(remaining);
        }

    private:
        const vireo_uint32 m_hexBytesPerSourceByte;
    };

    // Hexadecimal text of H bytes a target byte read as binary data. The
    // text before a requested piece is converted too, so that an invalid
    // character there is reported even when the caller skips it.
    class HexToBinaryDataSource : public MultiPartConvertingDataSource
    {
    public:
        explicit HexToBinaryDataSource(const AdapterArguments& in_args)
            : MultiPartConvertingDataSource(in_args),
              m_hexBytesPerSourceByte(
                  HexBytesPerSourceByte(in_args.m_sourceMetadata.GetEncoding())),
              m_sourceBytesValidated(0)
        {
            VIREO_ASSERT_MSG(in_args.m_sourceMetadata.IsAnyCharacterType(), "%s",
                             "in_sourceMetadata.IsAnyCharacterType()");
            VIREO_ASSERT_MSG(in_args.m_targetMetadata.IsBinaryType(), "%s",
                             "in_targetMetadata.IsBinaryType()");
            VIREO_ASSERT_MSG(ZUZ_BUFFER_OWNED == in_args.m_targetMetadata.GetBufferOwnership(),
                             "%s", "ZUZ_BUFFER_OWNED == in_targetMetadata.GetBufferOwnership()");
        }

    protected:
        void SetSourceDataRequestFromTargetDataRequest(DataRequest& io_source,
                                                       DataRequest& in_target) override
        {
            const vireo_uint64 sourceOffset =
                static_cast<vireo_uint64>(static_cast<vireo_uint32>(in_target.GetOffset())) *
                m_hexBytesPerSourceByte;
            EnsureSourceValueValidatedUntil(sourceOffset, *in_target.GetSqlData());
            io_source.SetOffset(ToRequestField(sourceOffset));
            const vireo_int32 maxSize = in_target.GetMaxSize();
            const bool isAll =
                (maxSize < 0) ||
                (static_cast<vireo_uint32>(maxSize) > INT32_MAX / m_hexBytesPerSourceByte);
            io_source.SetMaxSize(isAll ? -1
                                       : static_cast<vireo_int32>(
                                             static_cast<vireo_uint32>(maxSize) *
                                             m_hexBytesPerSourceByte));
        }

        vireo_int64 GetRemainingTargetData(vireo_uint32 in_bytesReturnedInCurrentCall,
                                           vireo_uint64 in_remainingSourceData) override
        {
            const vireo_uint64 remaining = in_remainingSourceData / m_hexBytesPerSourceByte;
            if (remaining > static_cast<vireo_uint64>(INT64_MAX - in_bytesReturnedInCurrentCall))
            {
                return NO_TOTAL;
            }
            return in_bytesReturnedInCurrentCall + static_cast<vireo_int64>(remaining);
        }

    private:
        // Converts the text up to in_sourceOffset, in chunks, into the
        // caller's target as scratch, reporting what the conversions find.
        void EnsureSourceValueValidatedUntil(vireo_uint64 in_sourceOffset, SqlData& io_scratch)
        {
            if (HasCounterChanged())
            {
                m_sourceBytesValidated = 0;
            }
            VIREO_ASSERT((VALIDATION_CHUNK_SIZE % m_hexBytesPerSourceByte) == 0);
            while (m_sourceBytesValidated < in_sourceOffset)
            {
                const vireo_uint64 toFetch =
                    std::min(in_sourceOffset - m_sourceBytesValidated, VALIDATION_CHUNK_SIZE);
                if (FETCHED_VALUE != RetrieveFromSource(ToRequestField(m_sourceBytesValidated),
                                                        static_cast<vireo_int32>(toFetch)))
                {
                    VIREO_ASSERT(!m_sourceBytesValidated);
                    return;
                }
                const vireo_uint64 bytesFetchedFromSource = m_sourceSqlData->GetLength();
                if (0 == bytesFetchedFromSource)
                {
                    VIREO_ASSERT(!SourceHasMoreData());
                    return;
                }
                VIREO_ASSERT(bytesFetchedFromSource <= static_cast<vireo_uint64>(toFetch));
                ConvertInto(*m_sourceSqlData, io_scratch);
                m_sourceBytesValidated += bytesFetchedFromSource;
            }
        }

        const vireo_uint32 m_hexBytesPerSourceByte;
        vireo_uint64 m_sourceBytesValidated;
    };

    // Character data of one encoding read in another; offsets count bytes
    // of the target encoding. A retrieval converts from the start of the
    // value, so a later piece costs the conversion of everything before it.
    class EncodingConvertingDataSource : public BaseConvertingDataSource
    {
    public:
        explicit EncodingConvertingDataSource(const AdapterArguments& in_args)
            : BaseConvertingDataSource(in_args),
              m_converter(Platform::GetPlatform()->GetWStreamConverterFactory()->
                          MakeNewWStreamConverter(in_args.m_sourceMetadata.GetEncoding(),
                                                  in_args.m_targetMetadata.GetEncoding(), false)),
              m_dataRequest(*m_sourceSqlData),
              m_bytesReturnedInCurrentConversion(0),
              m_sourceHasMoreData(false),
              m_outcome(FETCHED_VALUE)
        {
            VIREO_ASSERT(!m_converter.IsNull());
            m_dataRequest.SetMaxSize(ENCODING_PIECE_SIZE);
        }

        vireo_int64 RetrieveData(DataRequest& io_dataRequest) override
        {
            VIREO_ASSERT(io_dataRequest.GetSqlData());
            VIREO_ASSERT(io_dataRequest.GetOffset() >= 0);
            const vireo_uint64 offset = static_cast<vireo_uint64>(io_dataRequest.GetOffset());
            if (HasCounterChanged() || (offset < m_bytesReturnedInCurrentConversion))
            {
                Restart();
            }
            else if (!ReportOutcome(m_outcome, io_dataRequest))
            {
                // A DEFAULT or NULL source is answered again unasked.
                return 0;
            }
            SkipToRequestedOffset(offset);
            return DoRetrieveData(io_dataRequest);
        }

    private:
        void Restart()
        {
            m_dataRequest.SetOffset(0);
            m_converter->ReInitialize();
            m_bytesReturnedInCurrentConversion = 0;
            m_sourceHasMoreData = true;
            m_outcome = FETCHED_VALUE;
        }

        // Converts and drops the text before in_offset.
        void SkipToRequestedOffset(vireo_uint64 in_offset)
        {
            while (m_bytesReturnedInCurrentConversion < in_offset)
            {
                if (m_converter->HasTargetDataLeft())
                {
                    const size_t toConvert = static_cast<size_t>(
                        std::min<vireo_uint64>(in_offset - m_bytesReturnedInCurrentConversion,
                                               ENCODING_PIECE_SIZE));
                    if (m_tempBuffer.size() < toConvert)
                    {
                        m_tempBuffer.resize(toConvert);
                    }
                    vireo_int32 converted = 0;
                    ThrowIfNotValue(ConversionLoop(m_tempBuffer.data(), toConvert, converted),
                                    in_offset);
                    if (0 == converted)
                    {
                        throw std::runtime_error(FormatString(
                            "EncodingConvertingDataSource::SkipToRequestedOffset(): Unable to skip "
                            "to offset %llu as attempted conversion of %zu bytes failed to produce "
                            "any output.",
                            static_cast<unsigned long long>(in_offset), toConvert));
                    }
                    VIREO_ASSERT(converted > 0);
                    VIREO_ASSERT(static_cast<size_t>(converted) <= toConvert);
                }
                else if (!m_sourceHasMoreData)
                {
                    throw std::runtime_error(FormatString(
                        "EncodingConvertingDataSource::SkipToRequestedOffset(): Unable to skip to "
                        "offset %llu as the entire converted value was only %llu bytes long",
                        static_cast<unsigned long long>(in_offset),
                        static_cast<unsigned long long>(m_bytesReturnedInCurrentConversion)));
                }
                else
                {
                    ThrowIfNotValue(FetchFromSource(), in_offset);
                }
            }
            VIREO_ASSERT(in_offset == m_bytesReturnedInCurrentConversion);
        }

        // A DEFAULT or NULL source has no text to skip.
        void ThrowIfNotValue(FetchOutcome in_outcome, vireo_uint64 in_offset)
        {
            if (FETCHED_VALUE == in_outcome)
            {
                return;
            }
            VIREO_ASSERT(!m_bytesReturnedInCurrentConversion);
            throw std::runtime_error(FormatString(
                "EncodingConvertingDataSource::SkipToRequestedOffset(): Unable to skip to offset "
                "%llu as source value was %s.",
                static_cast<unsigned long long>(in_offset),
                (FETCHED_DEFAULT == in_outcome) ? "default" : "NULL"));
        }

        vireo_int64 DoRetrieveData(DataRequest& io_dataRequest)
        {
            VIREO_ASSERT(static_cast<vireo_uint64>(io_dataRequest.GetOffset()) ==
                         m_bytesReturnedInCurrentConversion);
            SqlData& data = *io_dataRequest.GetSqlData();
            if (-1 != io_dataRequest.GetMaxSize())
            {
                VIREO_ASSERT(io_dataRequest.GetMaxSize() >= 0);
                data.SetLength(static_cast<vireo_uint32>(io_dataRequest.GetMaxSize()));
                vireo_int32 result = 0;
                const FetchOutcome outcome =
                    ConversionLoop(static_cast<unsigned char*>(data.GetBuffer()), data.GetLength(),
                                   result);
                if (!ReportOutcome(outcome, io_dataRequest))
                {
                    return 0;
                }
                VIREO_ASSERT(static_cast<size_t>(result) <= data.GetLength());
                if (static_cast<vireo_uint32>(result) != data.GetLength())
                {
                    data.SetLength(static_cast<vireo_uint32>(result));
                }
                return (m_sourceHasMoreData || m_converter->HasTargetDataLeft()) ? NO_TOTAL
                                                                                 : result;
            }
            if (m_tempBuffer.empty())
            {
                m_tempBuffer.resize(ENCODING_PIECE_SIZE);
            }
            size_t bufferFilled = 0;
            while (m_sourceHasMoreData || m_converter->HasTargetDataLeft())
            {
                if (bufferFilled == m_tempBuffer.size())
                {
                    m_tempBuffer.resize(2 * bufferFilled);
                }
                vireo_int32 result = 0;
                const FetchOutcome outcome = ConversionLoop(
                    m_tempBuffer.data() + bufferFilled, m_tempBuffer.size() - bufferFilled, result);
                if (FETCHED_NULL == outcome)
                {
                    VIREO_ASSERT(!bufferFilled);
                }
                if (!ReportOutcome(outcome, io_dataRequest))
                {
                    if (FETCHED_NULL == outcome)
                    {
                        return 0;
                    }
                    break;
                }
                VIREO_ASSERT(static_cast<size_t>(result) <= m_tempBuffer.size() - bufferFilled);
                bufferFilled += static_cast<size_t>(result);
            }
            VIREO_ASSERT(bufferFilled <= m_tempBuffer.size());
            data.SetLength(VIREO_NUMBER_CAST(vireo_uint32, bufferFilled));
            vireo_memcpy(data.GetBuffer(), data.GetLength(), m_tempBuffer.data(), bufferFilled);
            return static_cast<vireo_int64>(bufferFilled);
        }

        // Marks the request or its holder after a DEFAULT or NULL source;
        // true for a value.
        static bool ReportOutcome(FetchOutcome in_outcome, DataRequest& io_dataRequest)
        {
            if (FETCHED_DEFAULT == in_outcome)
            {
                io_dataRequest.SetIsDefault(true);
                io_dataRequest.GetSqlData()->SetLength(0);
                return false;
            }
            if (FETCHED_NULL == in_outcome)
            {
                io_dataRequest.GetSqlData()->SetNull(true);
                return false;
            }
            return true;
        }

        // One step of conversion into the window: it ends as soon as the
        // converter has written into it, fetching source pieces while the
        // converter runs dry. The window is given to the converter once, so
        // what it wrote before it ran out of input stays. out_count is 0 at
        // the end of the value.
        FetchOutcome ConversionLoop(unsigned char* io_window, size_t in_size,
                                    vireo_int32& out_count)
        {
            out_count = 0;
            bool isTargetSet = false;
            for (;;)
            {
                if (m_converter->HasTargetDataLeft())
                {
                    if (!isTargetSet)
                    {
                        m_converter->SetTarget(io_window, static_cast<vireo_int32>(in_size));
                        isTargetSet = true;
                    }
                    const vireo_int32 converted = m_converter->Convert(!m_sourceHasMoreData);
                    if (-1 == converted)
                    {
                        VIREO_ASSERT(m_sourceHasMoreData);
                    }
                    else
                    {
                        VIREO_ASSERT(converted >= 0);
                        VIREO_ASSERT(static_cast<size_t>(converted) <= in_size);
                        m_bytesReturnedInCurrentConversion += static_cast<vireo_uint64>(converted);
                        out_count = converted;
                        return FETCHED_VALUE;
                    }
                }
                else if (!m_sourceHasMoreData)
                {
                    return FETCHED_VALUE;
                }
                const FetchOutcome outcome = FetchFromSource();
                if (FETCHED_VALUE != outcome)
                {
                    VIREO_ASSERT(!m_bytesReturnedInCurrentConversion);
                    return outcome;
                }
            }
        }

        // The next source piece, handed to the converter.
        FetchOutcome FetchFromSource()
        {
            VIREO_ASSERT(m_sourceHasMoreData);
            SqlData& data = *m_sourceSqlData;
            data.SetNull(false);
            m_dataRequest.SetIsDefault(false);
            const vireo_int64 bytesLeft = m_source.RetrieveData(m_dataRequest);
            VIREO_ASSERT(((!m_dataRequest.IsDefault() && !data.IsNull()) || !bytesLeft) &&
                         ((SQL_NO_TOTAL == bytesLeft) || (bytesLeft >= 0)));
            StoreCounter();
            if (m_dataRequest.IsDefault() || data.IsNull())
            {
                m_sourceHasMoreData = false;
                m_outcome = m_dataRequest.IsDefault() ? FETCHED_DEFAULT : FETCHED_NULL;
                return m_outcome;
            }
            const vireo_uint32 fetched = data.GetLength();
            m_sourceHasMoreData = (SQL_NO_TOTAL == bytesLeft) || (bytesLeft > fetched);
            m_dataRequest.SetOffset(VIREO_NUMBER_CAST(
                vireo_int32, static_cast<vireo_int64>(m_dataRequest.GetOffset()) + fetched));
            m_converter->SetSource(static_cast<const unsigned char*>(data.GetBuffer()),
                                   static_cast<vireo_int32>(fetched));
            return FETCHED_VALUE;
        }

        AutoPtr<IWStreamConverter> m_converter;
        std::vector<unsigned char> m_tempBuffer;
        DataRequest m_dataRequest;
        vireo_uint64 m_bytesReturnedInCurrentConversion;
        bool m_sourceHasMoreData;
        FetchOutcome m_outcome;
    };
}

    AutoPtr<DataSource> SqlConverterFactory::CreateConvertingDataSource(
        DataSource& in_source, const vireo_uint64& in_retrievalCounter,
        const SqlTypeMetadata& in_sourceMetadata, const SqlTypeMetadata& in_targetMetadata,
        SqlDataFactory& in_dataFactory, IWarningListener& in_warningListener)
    {
        AutoPtr<SqlData> wrapper;
        SqlDataFactory::WrappedSqlDataSetter* setter =
            in_dataFactory.CreateWrapperForStandardEquivalentTypes(in_sourceMetadata,
                                                                   in_targetMetadata, wrapper);
        if (nullptr != setter)
        {
            VIREO_ASSERT_MSG(!wrapper.IsNull(), "%s", "!in_toDeref.IsNull()");
            return AutoPtr<DataSource>(new PassthroughDataSource(in_source, wrapper, *setter));
        }
        return CreateGenericConvertingDataSource(in_source, in_retrievalCounter, in_sourceMetadata,
                                                 in_targetMetadata, in_dataFactory,
                                                 in_warningListener);
    }

    AutoPtr<DataSource> SqlConverterFactory::CreateGenericConvertingDataSource(
        DataSource& in_source, const vireo_uint64& in_retrievalCounter,
        const SqlTypeMetadata& in_sourceMetadata, const SqlTypeMetadata& in_targetMetadata,
        SqlDataFactory& in_dataFactory, IWarningListener& in_warningListener)
    {
        const AdapterArguments args = {in_source,         in_retrievalCounter, in_sourceMetadata,
                                       in_targetMetadata, in_dataFactory,      in_warningListener,
                                       *this};
        const bool isTextSource = in_sourceMetadata.IsAnyCharacterType();
        const bool isTextTarget = in_targetMetadata.IsAnyCharacterType();
        const bool isBinarySource = in_sourceMetadata.IsBinaryType();
        const bool isBinaryTarget = in_targetMetadata.IsBinaryType();
        if (isTextSource && isTextTarget)
        {
            return AutoPtr<DataSource>(new EncodingConvertingDataSource(args));
        }
        if (isTextSource && isBinaryTarget)
        {
            return AutoPtr<DataSource>(new HexToBinaryDataSource(args));
        }
        if (isBinarySource && isTextTarget)
        {
            return AutoPtr<DataSource>(new BinaryToHexDataSource(args));
        }
        if (isBinarySource && isBinaryTarget)
        {
            return AutoPtr<DataSource>(new BinaryToBinaryDataSource(args));
        }
        return AutoPtr<DataSource>(new SingleShotConvertingDataSource(args));
    }
}
}
