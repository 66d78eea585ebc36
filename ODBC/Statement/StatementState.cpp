/*
 * Holds the behaviour that the ODBC statement states share: for each entry point a common
 * implementation, a refusal, or a building block that a concrete state can call. Lasting data sits
 * in the Statement, whose descriptors, attributes, diagnostics and query manager these methods
 * read and replace. SQL text runs through conversion and InternalPrepare, which yields a query
 * manager, then through InternalExecute to CompleteExecution, which describes the current result
 * in the IRD. The next state is chosen afterwards, from the prepare metadata or from the return
 * code and the kind of result; a null state pointer names no successor. Most failures leave as
 * exceptions, while the methods that post errors themselves answer SQL_ERROR together with a new
 * StatementState1.
 */
#include "ODBC/StatementState.h"

#include <limits>
#include <new>
#include <string>
#include <vector>

#include "ODBC/AppDescriptor.h"
#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/CatalogFunctionInfo.h"
#include "ODBC/CatalogFunctionUtilities.h"
#include "ODBC/CatalogQueryManager.h"
#include "ODBC/Connection.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/Driver.h"
#include "ODBC/EntryExceptionTranslator.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/NoDataException.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/QueryManager.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState2.h"
#include "ODBC/StatementState3.h"
#include "ODBC/StatementState4.h"
#include "ODBC/StatementState5.h"
#include "ODBC/StatementState8.h"
#include "ODBC/StatementStateQueryServices.h"
#include "ODBC/VireoWStringHelper.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/IDataEngine.h"
#include "RUR/IDriver.h"
#include "RUR/IEnvironment.h"
#include "RUR/IResult.h"
#include "RUR/IStatement.h"
#include "RUR/ODBCSemantics.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURMetadataTableID.h"
#include "RUR/ResultType.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodedTextCheck.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/IODBCStringConverter.h"
#include "Support/NumberConverter.h"
#include "Support/Platform.h"
#include "Support/SqlCDataTypeUtilities.h"
#include "Support/SqlCData.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/TypeConversionInfo.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        const char* const STATE_LOG_FILE = "Statement/StatementState";
        const char* const STATE_LOG_NAMESPACE = "Vireo::ODBC";
        const char* const STATE_LOG_CLASS = "StatementState";

        // A string length SQLColAttribute can report in its 16-bit output.
        const SQLINTEGER MAX_STRING_LENGTH_ANSWER = 32767;

        // The largest row count the diagnostic header carries: SQLLEN.
        const vireo_uint64 MAX_ROW_COUNT =
            static_cast<vireo_uint64>(std::numeric_limits<SQLLEN>::max());

        // What the base has no default for and a state has not built yet.
        [[noreturn]] void RefuseNotAvailable()
        {
            VIREO_THROW(ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR,
                                       vireo_wstring(L"StmtOperationNotAvailable")));
        }

        // Climbs from the RUR statement over its connection and environment to the driver,
        // dereferencing each link. The statement therefore needs its RUR statement in place before
        // a driver property can be read this way.
        RUR::IDriver& RURDriverOf(Statement& in_statement)
        {
            return *in_statement.GetRURStatement()
                        ->GetParentConnection()
                        ->GetParentEnvironment()
                        ->GetParentDriver();
        }

        // Goes through the ODBC connection rather than the RUR statement, so only the parent
        // connection and its RUR counterpart have to exist.
        RUR::IConnection& RURConnectionOf(Statement& in_statement)
        {
            return *in_statement.GetParentConnection()->GetRURConnection();
        }

        // Accepts both the ODBC 2 codes (SQL_TIME, SQL_TIMESTAMP) and the ODBC 3 codes
        // (SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP). Date types answer false because they have no
        // fractional seconds, which is what callers want to know when they choose between
        // precision and scale.
        bool IsTimeType(SQLSMALLINT in_type)
        {
            return (SQL_TIME == in_type) || (SQL_TIMESTAMP == in_type) ||
                   (SQL_TYPE_TIME == in_type) || (SQL_TYPE_TIMESTAMP == in_type);
        }

        // Only intervals that end in a seconds field carry a fractional-seconds precision;
        // SQL_INTERVAL_DAY_TO_HOUR, for example, answers false.
        bool IsIntervalWithSeconds(SQLSMALLINT in_type)
        {
            return (SQL_INTERVAL_SECOND == in_type) || (SQL_INTERVAL_DAY_TO_SECOND == in_type) ||
                   (SQL_INTERVAL_HOUR_TO_SECOND == in_type) ||
                   (SQL_INTERVAL_MINUTE_TO_SECOND == in_type);
        }

        // SQL_DESC_COUNT; the caller holds the descriptor's lock.
        SQLSMALLINT ReadCount(Descriptor& in_descriptor)
        {
            // Reading the IRD can raise NoDataException here. SQLNumResultCols and
            // DoColAttributeOnlyCount catch it and answer 0, so a new caller that reads the IRD
            // has to decide the same question.
            SQLSMALLINT count = 0;
            in_descriptor.GetHeaderField(SQL_DESC_COUNT, &count, nullptr);
            return count;
        }

        // The count is a header field, hence record number 0. Under ODBC a lower count drops the
        // records above it, so writing 0 is how SQLFreeStmt releases all bindings at once.
        void WriteCount(Descriptor& io_descriptor, SQLSMALLINT in_count)
        {
            io_descriptor.SetField(0, SQL_DESC_COUNT, &in_count, 0);
        }

        // Wide text that is not well formed, an unpaired surrogate above all,
        // becomes other characters in any conversion (into UTF-8 for the
        // data source, or from UTF-32 into the driver's strings): refused
        // before anything is prepared or sent, naming the SQLWCHAR at fault.
        // The length has been checked.
        [[noreturn]] void ThrowIllFormedText(const SQLWCHAR* in_text, SQLINTEGER in_length)
        {
            const EncodingType encoding = vireo_wstring::GetDriverManagerEncoding();
            const vireo_uint64 unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
            // Both branches have to give bytes, because the check below works on bytes: an
            // explicit length of 5 in an encoding with 2-byte units becomes 10, while a
            // null-terminated text is measured.
            const vireo_uint64 length =
                (SQL_NTS == in_length)
                    ? static_cast<vireo_uint64>(EncodingInfo::GetNullTerminatedStringLength(in_text, encoding))
                    : static_cast<vireo_uint64>(in_length) * unit;
            const EncodedTextCheck check = EncodedTextCheck::OfWhole(in_text, length, encoding, false);
            std::vector<vireo_wstring> params;
            // Turns the byte offset of the fault into a position counted from 1. With 2-byte units
            // a fault at byte 6 gives 6 / 2 + 1 = 4, the fourth SQLWCHAR.
            params.push_back(NumberConverter::ConvertUInt64ToWString(check.GetFaultOffset() / unit + 1));
            params.push_back(vireo_wstring(vireo_wstring::GetEncodingName(encoding)));
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, vireo_wstring(L"StatementTextNotInEncoding"),
                                       params));
        }

        // The SQL text as the data store gets it: all of the length the
        // application gave, a zero character included, so that the data
        // source sees (and refuses) the text it was given rather than a
        // shorter statement.
        vireo_wstring ConvertText(SQLWCHAR* in_text, SQLINTEGER in_length)
        {
            vireo_wstring text;
            // The converter only says that it failed, not where. ThrowIllFormedText therefore
            // scans the text a second time to find the position, and it does not return, so the
            // text below is the result of a successful conversion.
            if (!Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
                    reinterpret_cast<const unsigned char*>(in_text), in_length, false, text, true))
            {
                ThrowIllFormedText(in_text, in_length);
            }
            return text;
        }

        // "Preparing query: %s" at the level key 40 gives; 0 writes nothing.
        // A failure here is only logged: the preparation goes on.
        void LogPreparedQuery(Statement& in_statement, const vireo_wstring& in_text)
        {
            // Fetched outside the try block so that the handler below can still log with it.
            ILogger* const log = in_statement.GetLog();
            try
            {
                const vireo_int32 level =
                    RURDriverOf(in_statement)
                        .GetProperty(RUR::RUR_DRIVER_LOG_QUERY_AT_PREPARE)
                        ->GetInt32Value();
                // Has to come before the conversion to a log type, which throws for 0 as for any
                // other level out of range; without this test, switched-off logging would write an
                // error on each preparation.
                if (0 == level)
                {
                    return;
                }
                const LogLevel logLevel = static_cast<LogLevel>(level);
                // Throws for a level outside 1 to 6.
                const Impl::LogAndTr4ceType type = Impl::ToLogAndTr4ceType(logLevel);
                // Asked first so that the text is converted to UTF-8 only when a log or trace will
                // take it. The converted copy is a temporary that lives until the logging call
                // ends, which is long enough for its c_str().
                if (Impl::WillLogOrTr4ce(log, logLevel))
                {
                    Impl::LogAndOrTr4ce(log, type, true, STATE_LOG_FILE, STATE_LOG_NAMESPACE, STATE_LOG_CLASS,
                                        "InternalPrepare", __LINE__, "Preparing query: %s",
                                        in_text.GetAsUTF8().c_str());
                }
            }
            catch (...)
            {
                // Ends the exception here. Neither a bad property value nor a failing log can stop
                // the application's query from being prepared.
                EXCEPTION_LOG_SWALLOW_EXCEPTIONS(
                    log, STATE_LOG_NAMESPACE, STATE_LOG_CLASS, "InternalPrepare",
                    ErrorException::LogCurrentException(log, STATE_LOG_FILE, STATE_LOG_NAMESPACE, STATE_LOG_CLASS,
                                                        "InternalPrepare", __LINE__));
            }
        }

        // The data engine of the statement, made on first need.
        RUR::IDataEngine& ObtainDataEngine(Statement& io_statement)
        {
            try
            {
                return io_statement.GetOrCreateDataEngine();
            }
            catch (const std::bad_alloc&)
            {
                // Only an allocation failure is turned into the ODBC memory diagnostic; other
                // exceptions from creating the engine pass through unchanged.
                VIREO_THROW(ErrorException(DIAG_MEM_ALLOC_ERR, ODBC_ERROR,
                                           vireo_wstring(L"MemAllocErr")));
            }
        }

        // The lock of a descriptor for the rest of a scope.
        using DescriptorLock = CriticalSectionLock;
    }

    // The state works on the statement it is given and does not own it, so the statement has to
    // outlive its state.
    StatementState::StatementState(Statement& in_statement, bool in_hasCursor) :
        m_statement(in_statement),
        m_hasCursor(in_hasCursor)
    {
    }

    StatementState::~StatementState()
    {
    }

    bool StatementState::IsExecutionDue() const
    {
        return false;
    }

    bool StatementState::IsNeedDataState() const
    {
        return false;
    }

    // Binds a column in the ARD, or unbinds it when the target pointer is null. Column 0 and
    // unsupported C types are refused before the descriptor is touched; a failure after that
    // leaves the column unbound.
    void StatementState::SQLBindCol(SQLUSMALLINT in_columnNumber, SQLSMALLINT in_targetType,
                                    SQLPOINTER in_targetValue, SQLLEN in_bufferLength,
                                    SQLLEN* in_strLenOrInd)
    {
        // Column 0 is the bookmark column in ODBC, and ordinary columns count from 1.
        if (0 == in_columnNumber)
        {
            Refuse(DIAG_OPTL_FEAT_NOT_IMPLD, L"BookmarkColumnNotSupported");
        }
        RUR::IConnection& rurConnection = RURConnectionOf(m_statement);
        // The type is tested only when a buffer is given, because unbinding has no use for it: a
        // null target with an unknown C type still unbinds.
        if ((nullptr != in_targetValue) &&
            !rurConnection.GetTypeConversionInfo()->IsSupportedCType(in_targetType))
        {
            Refuse(DIAG_OPTL_FEAT_NOT_IMPLD, L"SqlCTypeNotSupported");
        }
        AppDescriptor* const desc = m_statement.GetARD();
        VIREO_ASSERT(desc);
        try
        {
            const vireo_uint16 maxColumns =
                m_statement.GetParentConnection()->GetInfo(SQL_MAX_COLUMNS_IN_SELECT)->GetUInt16Value();
            // A maximum of 0 means in ODBC that there is no limit or that it is unknown, so it
            // must not refuse every column. With a maximum of 100, column 100 passes and column
            // 101 is refused.
            if ((0 != maxColumns) && (maxColumns < in_columnNumber))
            {
                Refuse(DIAG_INVALID_DSCPTR_INDEX, L"InvalidDescIndex");
            }
            if (nullptr == in_targetValue)
            {
                desc->DropRecord(in_columnNumber);
                return;
            }
            // SQLBindCol has one pointer for both purposes, whereas the descriptor keeps a length
            // pointer and an indicator pointer. Both fields get the same address.
            desc->SqlBindCol(in_columnNumber, in_targetType, in_bufferLength, in_targetValue,
                             in_strLenOrInd, in_strLenOrInd);
        }
        catch (...)
        {
            EXCEPTION_LOG_SWALLOW_EXCEPTIONS(
                m_statement.GetLog(), STATE_LOG_NAMESPACE, STATE_LOG_CLASS, "SQLBindCol",
                ErrorException::LogCurrentException(m_statement.GetLog(), STATE_LOG_FILE, STATE_LOG_NAMESPACE,
                                                    STATE_LOG_CLASS, "SQLBindCol", __LINE__));
            // A half-written record could make a later fetch write through a mixture of old and
            // new settings, so the column ends up unbound, even if it had a working binding before
            // the call. SQLBindParameter treats existing records differently.
            desc->DropRecord(in_columnNumber);
            throw;
        }
    }

    // Splits one parameter binding over two descriptors: the application's buffer goes to the APD
    // and the SQL side to the IPD. The type and pointer checks come before the first write, so a
    // call refused by them changes neither descriptor.
    void StatementState::SQLBindParameter(SQLUSMALLINT in_parameterNumber,
                                          SQLSMALLINT in_inputOutputType, SQLSMALLINT in_valueType,
                                          SQLSMALLINT in_parameterType, SQLULEN in_columnSize,
                                          SQLSMALLINT in_decimalDigits, SQLPOINTER in_parameterValue,
                                          SQLLEN in_bufferLength, SQLLEN* in_strLenOrInd)
    {
        RUR::ODBCSemantics* const semantics = Driver::GetDriver()->GetODBCSemantics();
        VIREO_ASSERT_MSG(nullptr != semantics, "!m_odbcSemantics.IsNull()");
        // The hook runs ahead of the checks below, so it also sees calls that are then refused.
        RUR::IStatement& rurStatement = *m_statement.GetRURStatement();
        // The default hook changes nothing, so calling it is the same as not.
        semantics->SqlBindParameterPreHook(rurStatement, in_parameterNumber, in_inputOutputType,
                                           in_valueType, in_parameterType, in_columnSize,
                                           in_decimalDigits, in_parameterValue, in_bufferLength,
                                           in_strLenOrInd);

        RUR::IConnection& rurConnection = RURConnectionOf(m_statement);
        TypeConversionInfo& conversions = *rurConnection.GetTypeConversionInfo();
        if (!conversions.IsSupportedCType(in_valueType))
        {
            Refuse(DIAG_INVALID_APP_BUFFER_TYPE, L"SqlCTypeNotSupported");
        }
        if (!conversions.IsSupportedSQLType(in_parameterType))
        {
            Refuse(DIAG_INVALID_SQL_DATA_TYPE, L"SqlTypeNotSupported");
        }
        // SQL_C_DEFAULT stands for the C type that belongs to the SQL type, so there is no
        // separate pair to test for conversion.
        if ((SQL_C_DEFAULT != in_valueType) &&
            !conversions.CanConvertCToSql(in_valueType, in_parameterType))
        {
            Refuse(DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, L"DataConvNotSupported");
        }
        // A pure output parameter with a character or binary buffer of positive length needs
        // somewhere to put the data. A length of 0 with a null pointer passes, and so does a null
        // pointer for an input parameter, which can be how a NULL value is bound.
        if ((SQL_PARAM_OUTPUT == in_inputOutputType) && (nullptr == in_parameterValue) &&
            ((SQL_C_CHAR == in_valueType) || (SQL_C_BINARY == in_valueType)) &&
            (0 < in_bufferLength))
        {
            Refuse(DIAG_INVALID_NULL_PTR, L"InvalidArgumentValue");
        }

        AppDescriptor& apd = *m_statement.GetAPD();
        ImplParamDescriptor& ipd = *static_cast<ImplParamDescriptor*>(m_statement.GetIPD());
        // The APD is locked before the IPD, as in InternalExecute. Any code that takes both must
        // keep this order, or two threads could each hold one lock and wait for the other.
        DescriptorLock apdLock(apd.GetCriticalSection());
        DescriptorLock ipdLock(ipd.GetCriticalSection());
        // Both counts are remembered so that the handler can tell a record made by this call from
        // one that was there before.
        const SQLSMALLINT apdCount = ReadCount(apd);
        const SQLSMALLINT ipdCount = ReadCount(ipd);
        try
        {
            apd.SetField(in_parameterNumber, SQL_DESC_OCTET_LENGTH_PTR, in_strLenOrInd, 0);
            apd.SetField(in_parameterNumber, SQL_DESC_INDICATOR_PTR, in_strLenOrInd, 0);
            apd.SetField(in_parameterNumber, SQL_DESC_CONCISE_TYPE, &in_valueType, 0);
            apd.SetField(in_parameterNumber, SQL_DESC_OCTET_LENGTH, &in_bufferLength, 0);
            // The type goes in before length, precision and scale, since under ODBC setting a type
            // can fill those fields with defaults and would overwrite values written earlier.
            ipd.SetField(in_parameterNumber, SQL_DESC_CONCISE_TYPE, &in_parameterType, 0);
            ipd.SetField(in_parameterNumber, SQL_DESC_PARAMETER_TYPE, &in_inputOutputType, 0);

            SqlDataTypeUtilities& sqlTypes = *rurConnection.GetSqlDataTypeUtilities();
            // ODBC gives column size and decimal digits a meaning that depends on the SQL type, so
            // each branch stores only the fields its type uses. A character type with size 50 gets
            // length 50, and its decimal digits are not stored.
            if (sqlTypes.IsCharacterOrBinaryType(in_parameterType))
            {
                SQLULEN length = in_columnSize;
                ipd.SetField(in_parameterNumber, SQL_DESC_LENGTH, &length, 0);
            }
            else if (sqlTypes.IsExactNumericType(in_parameterType))
            {
                // For an exact numeric type, column size 10 with decimal digits 2 becomes
                // precision 10 and scale 2.
                SQLSMALLINT precision = static_cast<SQLSMALLINT>(in_columnSize);
                ipd.SetField(in_parameterNumber, SQL_DESC_PRECISION, &precision, 0);
                ipd.SetField(in_parameterNumber, SQL_DESC_SCALE, &in_decimalDigits, 0);
            }
            // An integer type keeps the signedness of the data source's type:
            // an unsigned C buffer does not widen a signed SQL type's range,
            // which would send a value the data source then reads as another.
            else if (sqlTypes.IsApproximateNumericType(in_parameterType))
            {
                SQLSMALLINT precision = static_cast<SQLSMALLINT>(in_columnSize);
                ipd.SetField(in_parameterNumber, SQL_DESC_PRECISION, &precision, 0);
            }
            else if (IsTimeType(in_parameterType) || IsIntervalWithSeconds(in_parameterType))
            {
                // For these types the precision counts fractional digits of the seconds, so it
                // comes from the decimal digits: a timestamp bound with 3 keeps milliseconds. The
                // column size is not stored.
                ipd.SetField(in_parameterNumber, SQL_DESC_PRECISION, &in_decimalDigits, 0);
            }
            // The data pointer comes last because it is what makes the record bound. Under ODBC,
            // changing another field such as the type unbinds an APD record, and setting this
            // pointer prompts the consistency check, which needs the other fields in place.
            apd.SetField(in_parameterNumber, SQL_DESC_DATA_PTR, in_parameterValue, 0);

            // The writes above have created the record if it was missing, so its absence here is a
            // programming error and not an application error.
            ImplParamDescriptorRecord* const ipdRecord = ipd.FindRecord(in_parameterNumber);
            VIREO_ASSERT_MSG(nullptr != ipdRecord, "m_records[in_recNumber]");
            const AppDescriptorRecord& apdRecord = apd.GetRecordOrDefault(in_parameterNumber);
            semantics->SqlBindParameterPostHook(
                rurStatement, in_parameterNumber,
                static_cast<RUR::RURParameterType>(ipdRecord->GetParameterType()), in_valueType,
                in_parameterType, in_columnSize, in_decimalDigits, nullptr == in_parameterValue,
                static_cast<vireo_int32>(in_bufferLength), ipdRecord->GetMetadata(),
                *apdRecord.GetSqlCData().GetMetadata());
        }
        catch (...)
        {
            EXCEPTION_LOG_SWALLOW_EXCEPTIONS(
                m_statement.GetLog(), STATE_LOG_NAMESPACE, STATE_LOG_CLASS, "SQLBindParameter",
                ErrorException::LogCurrentException(m_statement.GetLog(), STATE_LOG_FILE, STATE_LOG_NAMESPACE,
                                                    STATE_LOG_CLASS, "SQLBindParameter", __LINE__));
            // Only a record this call created goes: one bound before keeps
            // the fields written so far.
            if (ReadCount(apd) != apdCount)
            {
                // With two parameters bound, a failure while binding number 3 finds the count
                // changed from 2 to 3 and drops record 3. A failure while binding number 2 again
                // finds the count still at 2 and leaves the record.
                apd.DropRecord(in_parameterNumber);
            }
            if (ReadCount(ipd) != ipdCount)
            {
                ipd.DropRecord(in_parameterNumber);
            }
            throw;
        }
    }

    // Acts only while a cancelable function is under way on this statement, which in practice
    // means a call from another thread. Otherwise it does nothing and still succeeds, and it names
    // no new state in either case.
    StatementState* StatementState::SQLCancel()
    {
        if (m_statement.IsInCancelableFunction())
        {
            m_statement.GetRURStatement()->OnCancel();
            QueryManager* const queryManager = m_statement.GetQueryManager();
            // There may be no manager yet: SQLPrepareW and DoExecDirect drop the old one before
            // they build the next, so a cancel that arrives in between reaches the RUR statement
            // alone.
            if (nullptr != queryManager)
            {
                queryManager->CancelOperation(true);
            }
        }
        return nullptr;
    }

    // The base has no open cursor to close, which ODBC reports as an invalid cursor state.
    // SQLFreeStmt with SQL_CLOSE is the forgiving counterpart and succeeds.
    StatementState* StatementState::SQLCloseCursor()
    {
        Refuse(DIAG_INVALID_CURSOR_STATE, L"InvalidCursorState");
    }

    StatementStateResult StatementState::SQLColAttributeW(SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER,
                                                          SQLSMALLINT, SQLSMALLINT*, SQLLEN*)
    {
        RefuseNotAvailable();
    }

    // Answers from the IRD, under its lock for the whole call so that all outputs describe the
    // same result. Each output pointer may be null and is then skipped.
    void StatementState::SQLDescribeColW(SQLUSMALLINT in_columnNumber, SQLWCHAR* out_columnName,
                                         SQLSMALLINT in_bufferLength, SQLSMALLINT* out_nameLength,
                                         SQLSMALLINT* out_dataType, SQLULEN* out_columnSize,
                                         SQLSMALLINT* out_decimalDigits, SQLSMALLINT* out_nullable)
    {
        ImplRowDescriptor& ird = *static_cast<ImplRowDescriptor*>(m_statement.GetIRD());
        DiagManager* const listener = &m_statement.GetDiagManager();
        DescriptorLock lock(ird.GetCriticalSection());
        // Tested before anything is written, so an invalid column number leaves the application's
        // outputs untouched.
        if (!ird.HasRecord(in_columnNumber))
        {
            Refuse(DIAG_INVALID_DSCPTR_INDEX, L"InvalidDescIndex");
        }
        if ((nullptr != out_columnName) || (nullptr != out_nameLength))
        {
            // The buffer and the name length count code units of the
            // driver-manager encoding, as the getter does with lengths in
            // characters.
            SQLINTEGER nameLength = 0;
            // Also runs when only the length is wanted, in which case the name buffer is null; an
            // application can ask for the length first and allocate afterwards.
            ird.GetField(listener, in_columnNumber, SQL_DESC_NAME, out_columnName,
                         static_cast<SQLINTEGER>(in_bufferLength), &nameLength, true);
            if (nullptr != out_nameLength)
            {
                *out_nameLength = static_cast<SQLSMALLINT>(nameLength);
            }
        }
        SQLSMALLINT type = 0;
        // Read even when the caller does not ask for it, because the choice of fields for column
        // size and decimal digits depends on it.
        ird.GetField(listener, in_columnNumber, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr, true);
        if (nullptr != out_dataType)
        {
            *out_dataType = type;
        }
        if (nullptr != out_columnSize)
        {
            // Approximate numeric types report their precision as the size only when the driver
            // property is exactly 1; in all other cases the size is SQL_DESC_LENGTH. The type is
            // tested first, so the property is looked up only for approximate types.
            const bool byPrecision =
                RURConnectionOf(m_statement).GetSqlDataTypeUtilities()->IsApproximateNumericType(type) &&
                (1 == RURDriverOf(m_statement)
                          .GetProperty(RUR::RUR_DRIVER_DESCRIBE_APPROXIMATE_BY_PRECISION)
                          ->GetUInt32Value());
            if (byPrecision)
            {
                // The precision goes through a signed variable because it can be SQL_NO_TOTAL,
                // which is negative. Cast straight to the unsigned SQLULEN it would look like an
                // enormous size, so it is reported as 0, ODBC's answer for an unknown size.
                SQLSMALLINT precision = 0;
                ird.GetField(listener, in_columnNumber, SQL_DESC_PRECISION, &precision, 0, nullptr,
                             true);
                *out_columnSize = (SQL_NO_TOTAL == precision) ? 0 : static_cast<SQLULEN>(precision);
            }
            else
            {
                ird.GetField(listener, in_columnNumber, SQL_DESC_LENGTH, out_columnSize, 0, nullptr,
                             true);
            }
        }
        if (nullptr != out_decimalDigits)
        {
            // Decimal digits mean fractional seconds for time types, which the descriptor keeps as
            // precision; for the other types they are the scale.
            ird.GetField(listener, in_columnNumber,
                         IsTimeType(type) ? SQL_DESC_PRECISION : SQL_DESC_SCALE, out_decimalDigits,
                         0, nullptr, true);
        }
        if (nullptr != out_nullable)
        {
            ird.GetField(listener, in_columnNumber, SQL_DESC_NULLABLE, out_nullable, 0, nullptr,
                         true);
        }
    }

    // Parameters cannot be described before a statement is prepared, so the base refuses the call
    // as out of sequence. A state that allows it can take its answer from DescribeParamFromIpd.
    void StatementState::SQLDescribeParam(SQLUSMALLINT, SQLSMALLINT*, SQLULEN*, SQLSMALLINT*,
                                          SQLSMALLINT*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    // The parameter counterpart of SQLDescribeColW, answered from the IPD. The type is fetched
    // first, whether or not it is wanted, since it decides which fields supply the size and the
    // decimal digits.
    void StatementState::DescribeParamFromIpd(SQLUSMALLINT in_parameterNumber, SQLSMALLINT* out_dataType,
                                              SQLULEN* out_parameterSize, SQLSMALLINT* out_decimalDigits,
                                              SQLSMALLINT* out_nullable)
    {
        Descriptor& ipd = *m_statement.GetIPD();
        DiagManager* const listener = &m_statement.GetDiagManager();
        SQLSMALLINT type = 0;
        ipd.GetField(listener, in_parameterNumber, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr, true);
        if (nullptr != out_nullable)
        {
            ipd.GetField(listener, in_parameterNumber, SQL_DESC_NULLABLE, out_nullable, 0, nullptr,
                         true);
        }
        if (nullptr != out_dataType)
        {
            *out_dataType = type;
        }
        RUR::IStatement& rurStatement = *m_statement.GetRURStatement();
        SqlDataTypeUtilities& sqlTypes =
            *rurStatement.GetParentConnection()->GetSqlDataTypeUtilities();
        if (nullptr != out_parameterSize)
        {
            // The same driver property governs parameters and result columns, so both report the
            // size of an approximate numeric type by the same rule.
            const bool byPrecision =
                sqlTypes.IsApproximateNumericType(type) &&
                (1 == rurStatement.GetParentConnection()
                          ->GetParentEnvironment()
                          ->GetParentDriver()
                          ->GetProperty(RUR::RUR_DRIVER_DESCRIBE_APPROXIMATE_BY_PRECISION)
                          ->GetUInt32Value());
            if (byPrecision)
            {
                SQLSMALLINT precision = 0;
                ipd.GetField(listener, in_parameterNumber, SQL_DESC_PRECISION, &precision, 0,
                             nullptr, true);
                *out_parameterSize = (SQL_NO_TOTAL == precision) ? 0 : static_cast<SQLULEN>(precision);
            }
            else
            {
                ipd.GetField(listener, in_parameterNumber, SQL_DESC_LENGTH, out_parameterSize, 0,
                             nullptr, true);
            }
        }
        if (nullptr != out_decimalDigits)
        {
            // A timestamp with precision 3 answers 3 and a decimal with scale 2 answers 2. Types
            // without decimal digits, such as character types, get a plain 0 instead of whatever
            // their record holds as scale.
            if (IsTimeType(type) || IsIntervalWithSeconds(type))
            {
                ipd.GetField(listener, in_parameterNumber, SQL_DESC_PRECISION, out_decimalDigits,
                             0, nullptr, true);
            }
            else if (sqlTypes.IsExactNumericType(type))
            {
                ipd.GetField(listener, in_parameterNumber, SQL_DESC_SCALE, out_decimalDigits, 0,
                             nullptr, true);
            }
            else
            {
                *out_decimalDigits = 0;
            }
        }
    }

    StatementStateResult StatementState::EndTransaction(SQLSMALLINT, bool)
    {
        RefuseNotAvailable();
    }

    StatementStateResult StatementState::SQLExecDirectW(SQLWCHAR*, SQLINTEGER)
    {
        RefuseNotAvailable();
    }

    StatementStateResult StatementState::SQLExecute()
    {
        RefuseNotAvailable();
    }

    // Reported as a sequence error rather than as an unavailable feature: without an executed
    // statement there is nothing to fetch.
    StatementStateResult StatementState::SQLExtendedFetch(SQLUSMALLINT, SQLLEN, SQLULEN*,
                                                          SQLUSMALLINT*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    StatementStateResult StatementState::SQLFetch()
    {
        RefuseNotAvailable();
    }

    StatementStateResult StatementState::SQLFetchScroll(SQLSMALLINT, SQLLEN)
    {
        RefuseNotAvailable();
    }

    // Handles the options that release bindings; none of them changes the state, so a null pointer
    // comes back for all accepted options.
    StatementState* StatementState::SQLFreeStmt(SQLUSMALLINT in_option)
    {
        switch (in_option)
        {
            // The base has no cursor, and ODBC defines closing in that case as a success without
            // effect, unlike SQLCloseCursor.
            case SQL_CLOSE:
                break;
            case SQL_DROP:
                VIREO_ASSERT_MSG(false, "SQLFreeStmt(SQL_DROP) should have been mapped to "
                                        "SQLFreeHandle by DM or CInterface");
                break;
            case SQL_UNBIND:
            {
                Descriptor& ard = *m_statement.GetARD();
                DescriptorLock lock(ard.GetCriticalSection());
                // A count of 0 removes the column bindings in one step. The lock is held because
                // another statement may share an ARD that the application allocated explicitly.
                WriteCount(ard, 0);
                break;
            }
            case SQL_RESET_PARAMS:
            {
                Descriptor& apd = *m_statement.GetAPD();
                DescriptorLock lock(apd.GetCriticalSection());
                WriteCount(apd, 0);
                // The IPD is not emptied by its count as the APD is. It is only told to forget
                // what the application set, since it can also hold parameter data that did not
                // come from the application.
                static_cast<ImplParamDescriptor*>(m_statement.GetIPD())->ForgetApplicationSettings();
                break;
            }
            default:
                Refuse(DIAG_INVALID_ATTR_OPT_IDENT, L"InvalidFreeStmtOptionIdent");
        }
        return nullptr;
    }

    void StatementState::SQLGetCursorNameW(SQLWCHAR* out_name, SQLSMALLINT in_bufferLength,
                                           SQLSMALLINT* out_nameLength)
    {
        VireoWStringHelper::ExtractWStringForODBCReturnValue(
            m_statement.GetCursorName(), true, reinterpret_cast<wchar_t*>(out_name),
            in_bufferLength, out_nameLength, &m_statement.GetDiagManager(), nullptr);
    }

    StatementStateResult StatementState::SQLGetData(SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN,
                                                    SQLLEN*)
    {
        RefuseNotAvailable();
    }

    void StatementState::SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                         SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength)
    {
        m_statement.GetAttributes()->GetAttribute(in_attribute, out_value, in_bufferLength,
                                                  out_stringLength);
    }

    StatementStateResult StatementState::SQLMoreResults()
    {
        RefuseNotAvailable();
    }

    // A null output pointer counts as success and is tested first, so such a call does not even
    // need a query manager.
    void StatementState::SQLNumParams(SQLSMALLINT* out_parameterCount)
    {
        if (nullptr == out_parameterCount)
        {
            return;
        }
        QueryManager* const queryManager = m_statement.GetQueryManager();
        if (nullptr == queryManager)
        {
            // A state that lets this call through is expected to hold a query manager. Its absence
            // is therefore an internal error and not a sequence error of the application.
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidQueryMgr")));
        }
        *out_parameterCount = static_cast<SQLSMALLINT>(queryManager->GetNumParams());
    }

    void StatementState::SQLNumResultCols(SQLSMALLINT* out_columnCount)
    {
        if (nullptr == out_columnCount)
        {
            return;
        }
        Descriptor& ird = *m_statement.GetIRD();
        // Taken before the try block so that it is still held while the handler writes its answer;
        // ReadCount expects its caller to hold it.
        DescriptorLock lock(ird.GetCriticalSection());
        try
        {
            *out_columnCount = ReadCount(ird);
        }
        catch (const NoDataException&)
        {
            // An IRD without data describes no column.
            *out_columnCount = 0;
        }
    }

    StatementStateResult StatementState::SQLParamData(SQLPOINTER*)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    // Replaces the current query with a newly prepared one. The steps are ordered by what they
    // destroy: argument checks and the transaction come first and leave the old query alone, and
    // only then is it dropped. RePrepare relies on this order. The next state is not chosen here;
    // MakePreparedState does that.
    StatementStateResult StatementState::SQLPrepareW(SQLWCHAR* in_statementText,
                                                     SQLINTEGER in_textLength)
    {
        if (nullptr == in_statementText)
        {
            Refuse(DIAG_INVALID_NULL_PTR, L"InvalidArgumentValue");
        }
        // Zero is an explicit empty text. A null-terminated text arrives as SQL_NTS, which is
        // negative and passes this test.
        if (0 == in_textLength)
        {
            Refuse(DIAG_INVALID_STR_OR_BUFFER_LENGTH, L"InvalidStrOrBuffLen");
        }
        // This failure comes back as a return code and not as an exception. RePrepare uses the
        // difference to see that the old query is still in place and that the state need not
        // change.
        if (!m_statement.GetParentConnection()->BeginTransaction(&m_statement))
        {
            return { nullptr, SQL_ERROR };
        }
        // The old manager goes before the new one is built. If InternalPrepare then throws, the
        // statement has no query manager at all, and the caller has to move to a state that does
        // not need one.
        m_statement.ReplaceQueryManager(nullptr);
        m_statement.ReplaceQueryManager(InternalPrepare(in_statementText, in_textLength, false));
        // Set only after the manager is in place, so a failed preparation does not mark the
        // statement as prepared.
        m_statement.SetPreparedBySQLPrepare(true);
        return { nullptr, SQL_SUCCESS };
    }

    StatementStateResult StatementState::SQLPutData(SQLPOINTER, SQLLEN)
    {
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    // Answers with the row count of the current result, or with -1, ODBC's value for a count that
    // is not known.
    void StatementState::SQLRowCount(SQLLEN* out_rowCount)
    {
        if (nullptr == out_rowCount)
        {
            return;
        }
        QueryManager* const queryManager = m_statement.GetQueryManager();
        if (nullptr == queryManager)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidQueryMgr")));
        }
        RUR::IResult* const result = queryManager->GetCurrentResult();
        if (nullptr == result)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidExecResults")));
        }
        vireo_uint64 count = 0;
        // A false answer means that the data source does not know the count; this is a normal
        // outcome and posts no diagnostic.
        if (!result->GetRowCount(count))
        {
            *out_rowCount = -1;
            return;
        }
        // The count arrives unsigned while SQLLEN is signed. With a 32-bit SQLLEN the limit is
        // 2147483647, and a count of 3000000000 would turn negative in the cast, so the
        // application gets -1 and a warning that carries the real number.
        if (MAX_ROW_COUNT < count)
        {
            VIREO_TRACE(1, "Rowcount returned from RUR (%llu) was truncated. Returning "
                           "ROW_COUNT_UNKNOWN instead.",
                        static_cast<unsigned long long>(count));
            std::vector<vireo_wstring> parameters;
            parameters.push_back(vireo_wstring(std::to_string(static_cast<unsigned long long>(count))));
            m_statement.GetDiagManager().PostWarning(DIAG_GENERAL_WARNING, ODBC_ERROR,
                                                     vireo_wstring(L"SQLRowcountTruncation"),
                                                     parameters, -1, -1);
            *out_rowCount = -1;
            return;
        }
        *out_rowCount = static_cast<SQLLEN>(count);
    }

    void StatementState::SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength)
    {
        vireo_wstring name;
        Platform::GetPlatform()->GetODBCStringConverter()->ConvertSQLWCHARCharsToWString(
            reinterpret_cast<const unsigned char*>(in_name), in_nameLength, false, name, false);
        // The connection stores the name rather than the statement, because cursor names have to
        // be unique among all statements of a connection.
        m_statement.GetParentConnection()->SetCursorNameForStatement(name, m_statement);
    }

    StatementStateResult StatementState::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT)
    {
        RefuseNotAvailable();
    }

    void StatementState::SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                         SQLINTEGER in_stringLength)
    {
        m_statement.GetAttributes()->SetAttribute(in_attribute, in_value, in_stringLength);
    }

    StatementStateResult StatementState::ExecuteCatalogFunction(CatalogFunctionId,
                                                                const std::vector<Variant>&)
    {
        RefuseNotAvailable();
    }

    // Turns the application's text into a query manager and returns it without installing it. Both
    // callers hand the pointer straight to ReplaceQueryManager; a new caller has to take charge of
    // it in the same way.
    QueryManager* StatementState::InternalPrepare(SQLWCHAR* in_statementText,
                                                  SQLINTEGER in_textLength,
                                                  bool in_isDirectExecution)
    {
        // A cancel kept for the call ends it before anything is sent.
        m_statement.CheckAndThrowCanceledOperation();
        vireo_wstring text = ConvertText(in_statementText, in_textLength);
        // Logged before any translation, so the log shows the text as the application wrote it.
        LogPreparedQuery(m_statement, text);
        // With the property at 1 the translated text replaces the original, and the query manager
        // sees only the native form. With any other value the text goes on as it was given.
        if (1 == RURDriverOf(m_statement).GetProperty(RUR::RUR_DRIVER_NATIVE_SQL_AT_PREPARE)->GetInt32Value())
        {
            vireo_wstring nativeText;
            m_statement.GetRURStatement()->GetParentConnection()->ToNativeSQL(text, nativeText);
            text = nativeText;
        }
        RUR::IDataEngine& dataEngine = ObtainDataEngine(m_statement);
        QueryExecutor::Mode mode = QueryExecutor::MODE_DIRECT_EXECUTE;
        if (!in_isDirectExecution)
        {
            // SQL_ATTR_ENABLE_AUTO_IPD matters only for a real preparation: when it is on, the
            // mode asks for the IPD to be populated from the prepared statement. Direct execution
            // skips the question, since its mode is fixed.
            const bool autoIPD =
                1 == m_statement.GetAttributes()->GetAttribute(SQL_ATTR_ENABLE_AUTO_IPD)->GetUIntNativeValue();
            mode = autoIPD ? QueryExecutor::MODE_PREPARE_POPULATE_IPD : QueryExecutor::MODE_PREPARE;
        }
        try
        {
            return StatementStateQueryServices::Get().CreateSQLQueryManager(mode, dataEngine, text,
                                                                            m_statement);
        }
        catch (const std::bad_alloc&)
        {
            // An allocation failure becomes the ODBC memory diagnostic, as in ObtainDataEngine;
            // other failures of the preparation keep their own diagnostics.
            VIREO_THROW(ErrorException(DIAG_MEM_ALLOC_ERR, ODBC_ERROR,
                                       vireo_wstring(L"MemAllocErr")));
        }
    }

    // Prepares and executes in one go. The query manager stays only if execution ends without an
    // error; SQL_ERROR and exceptions both remove it, so that no unprepared query lingers for a
    // later call to find.
    SQLRETURN StatementState::DoExecDirect(SQLWCHAR* in_statementText, SQLINTEGER in_textLength)
    {
        // Cleared before the work starts, so a failure on the way cannot leave the mark of an
        // earlier SQLPrepare on the statement.
        m_statement.SetPreparedBySQLPrepare(false);
        m_statement.ReplaceQueryManager(nullptr);
        // Sits outside the try block because there is nothing to undo: if InternalPrepare throws,
        // the manager has already been set to null.
        m_statement.ReplaceQueryManager(InternalPrepare(in_statementText, in_textLength, true));
        try
        {
            const SQLRETURN code = InternalExecute(*m_statement.GetQueryManager());
            // Errors can arrive as a return code as well as by exception, and both need the same
            // removal. Other codes keep the manager, among them SQL_NEED_DATA, whose execution
            // still has to go on with it.
            if (SQL_ERROR == code)
            {
                m_statement.ReplaceQueryManager(nullptr);
            }
            return code;
        }
        catch (...)
        {
            EXCEPTION_LOG_SWALLOW_EXCEPTIONS(
                m_statement.GetLog(), STATE_LOG_NAMESPACE, STATE_LOG_CLASS, "DoExecDirect",
                ErrorException::LogCurrentException(m_statement.GetLog(), STATE_LOG_FILE, STATE_LOG_NAMESPACE,
                                                    STATE_LOG_CLASS, "DoExecDirect", __LINE__));
            m_statement.ReplaceQueryManager(nullptr);
            throw;
        }
    }

    // The common core of direct and prepared execution. Both parameter descriptors stay locked
    // from before the first check until the result has been described, so that another thread
    // cannot change a binding in the middle. The APD is locked first, as in SQLBindParameter.
    SQLRETURN StatementState::InternalExecute(QueryManager& in_queryManager)
    {
        AppDescriptor& apd = *m_statement.GetAPD();
        Descriptor& ipd = *m_statement.GetIPD();
        DescriptorLock apdLock(apd.GetCriticalSection());
        DescriptorLock ipdLock(ipd.GetCriticalSection());
        StatementStateQueryServices& services = StatementStateQueryServices::Get();
        services.ResetAndCheckExecuteErrors(in_queryManager);
        // The offset is read through the application's pointer on each execution, because ODBC
        // lets the application move all its buffers between executions without binding again. An
        // offset of 128 shifts the bound addresses by 128 bytes; without a pointer the offset is
        // 0, which also clears the one from the execution before.
        const SQLLEN* const offset = apd.GetHeader().GetBindOffsetPtr();
        apd.SetBindOffsetInEffect((nullptr == offset) ? 0 : *offset);
        // The last point at which a pending cancel can stop the call before the query manager is
        // set to work.
        m_statement.CheckAndThrowCanceledOperation();
        const SQLRETURN code = services.Execute(in_queryManager);
        // Runs before the code is returned, so callers that choose the next state already find the
        // IRD and the diagnostics in line with the result.
        CompleteExecution(in_queryManager, code);
        return code;
    }

    // Executes the query that is already in place. Unlike DoExecDirect it keeps the manager after
    // a failure, so a prepared statement can be executed again.
    SQLRETURN StatementState::DoExecute()
    {
        QueryManager* const queryManager = m_statement.GetQueryManager();
        if (nullptr == queryManager)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidQueryMgr")));
        }
        return InternalExecute(*queryManager);
    }

    // Brings the diagnostics and the IRD into line with the outcome of an execution.
    void StatementState::CompleteExecution(QueryManager& in_queryManager, SQLRETURN in_code)
    {
        switch (in_code)
        {
            case SQL_SUCCESS:
            case SQL_SUCCESS_WITH_INFO:
            // Counts as a completed execution: under ODBC 3 an update or delete that touches no
            // row returns this code, and its result still has to be recorded.
            case SQL_NO_DATA:
            {
                ImplRowDescriptor& ird = *static_cast<ImplRowDescriptor*>(m_statement.GetIRD());
                RUR::IResult* const result = in_queryManager.GetCurrentResult();
                if (nullptr != result)
                {
                    RUR::IColumns* const columns = result->GetSelectColumns();
                    m_statement.GetDiagManager().OnNewResult(*result);
                    ird.PopulateRecords(columns);
                }
                else
                {
                    // Without a result, the IRD and the diagnostics still have to be reset;
                    // otherwise they would go on describing the previous execution.
                    m_statement.GetDiagManager().OnNoResult();
                    ird.PopulateRecords(nullptr);
                }
                break;
            }
            // Neither code comes with a finished result, so the IRD and the diagnostics stay as
            // they are.
            case SQL_NEED_DATA:
            case SQL_ERROR:
                break;
            default:
                VIREO_ASSERT_MSG(false, "Unexpected return value %d", static_cast<int>(in_code));
        }
    }

    // Runs a catalog function as a query whose result comes from the data engine's metadata. It
    // narrows down the function, checks the arguments, fetches the result, describes it in the IRD
    // and installs a CatalogQueryManager, so that fetching can treat it like any other result.
    void StatementState::DoExecuteCatalogFunction(CatalogFunctionId in_id,
                                                  const std::vector<Variant>& in_arguments)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), STATE_LOG_NAMESPACE, STATE_LOG_CLASS,
                                        "DoExecuteCatalogFunction");
        // With this attribute on, ODBC treats the arguments as identifiers and not as search
        // patterns. A "%" is then an ordinary name, so the enumerations below do not apply.
        const bool metadataId =
            SQL_TRUE == m_statement.GetAttributes()->GetAttribute(SQL_ATTR_METADATA_ID)->GetUIntNativeValue();
        CatalogFunctionId id = in_id;
        // The positions are catalog, schema, table and table type. The size test guards the access
        // to index 3 below.
        if ((CATALOG_FUNCTION_TABLES == id) && !metadataId && (4 <= in_arguments.size()))
        {
            // The three enumerations of ODBC, by exact comparison.
            const auto is = [&in_arguments](std::size_t in_index, const char* in_text) {
                const Variant& argument = in_arguments[in_index];
                // A null argument has neither string type and so does not count as an empty
                // string. SQLTables with "%" and two empty strings lists the catalogs, while "%"
                // with two null arguments remains an ordinary table search.
                const Variant::ValueType type = argument.GetValueType();
                return ((Variant::TYPE_WSTRING == type) || (Variant::TYPE_STRING == type)) &&
                       (argument.GetStringValue() == in_text);
            };
            if (is(0, "%") && is(1, "") && is(2, ""))
            {
                id = CATALOG_FUNCTION_TABLES_CATALOGS;
            }
            else if (is(1, "%") && is(0, "") && is(2, ""))
            {
                id = CATALOG_FUNCTION_TABLES_SCHEMAS;
            }
            else if (is(3, "%") && is(0, "") && is(1, "") && is(2, ""))
            {
                id = CATALOG_FUNCTION_TABLES_TABLE_TYPES;
            }
        }
        // Checked with the narrowed id rather than the one passed in, because the enumerations
        // have their own rules for arguments and for optional features.
        CatalogFunctionUtilities::ValidateParametersForCatalogFunction(m_statement, id, in_arguments,
                                                                       metadataId);
        CatalogFunctionUtilities::CheckOptionalFeaturesSupportedForCatalogFunction(
            m_statement, id, in_arguments, metadataId);
        const RUR::RURMetadataTableID tableId =
            CatalogFunctionInfo::GetInstance().GetRURMetadataTableIdForCatalogFunctionId(id);
        m_statement.ReplaceQueryManager(nullptr);
        RUR::IDataEngine& dataEngine = ObtainDataEngine(m_statement);
        Connection& connection = *m_statement.GetParentConnection();
        const vireo_wstring escape = connection.GetInfo(SQL_SEARCH_PATTERN_ESCAPE)->GetWStringValue();
        const vireo_wstring quote = connection.GetInfo(SQL_IDENTIFIER_QUOTE_CHAR)->GetWStringValue();
        // Checked once more right before the data engine is asked, since creating the engine may
        // have taken a while.
        m_statement.CheckAndThrowCanceledOperation();
        AutoPtr<RUR::IResult> result;
        if ((CATALOG_FUNCTION_TABLES_SCHEMAS == id) && !in_arguments.empty())
        {
            // Listing schemas leaves the catalog argument empty, so a filter for a missing catalog
            // takes its place. The caller's vector is const, hence the copy: ("", "%", "", type)
            // goes out as (filter, "%", "", type).
            std::vector<Variant> arguments(in_arguments);
            arguments[0] = Variant(CatalogFunctionUtilities::GetFilterForNullCatalog(
                RUR::MDT_SCHEMAS_ONLY, m_statement, false));
            result = dataEngine.MakeNewMetadataResult(tableId, arguments, escape, quote, metadataId);
        }
        else
        {
            result = dataEngine.MakeNewMetadataResult(tableId, in_arguments, escape, quote,
                                                      metadataId);
        }
        // The engine may answer with no result at all. That is caught here, before the result is
        // dereferenced for its columns.
        if (result.IsNull())
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidExecResults")));
        }
        // The columns are read while the result is still held here, before it is passed on to the
        // query manager.
        static_cast<ImplRowDescriptor*>(m_statement.GetIRD())->PopulateRecords(result->GetSelectColumns());
        m_statement.ReplaceQueryManager(new CatalogQueryManager(result, m_statement));
        m_statement.SetPreparedBySQLPrepare(false);
    }

    // Answers a column attribute request with the number of columns only, whatever column number
    // is given. It suits a statement without result columns, where the count is the one thing that
    // can be told.
    StatementStateResult StatementState::DoColAttributeOnlyCount(SQLUSMALLINT,
                                                                 SQLSMALLINT* out_stringLength,
                                                                 SQLLEN* out_numericAttribute)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), STATE_LOG_NAMESPACE, STATE_LOG_CLASS,
                                        "DoColAttributeOnlyCount");
        // A numeric answer has no string length, so the size of an SQLINTEGER, 4 bytes, is
        // reported, as DoColAttributeAllFields does for its numeric fields.
        if (nullptr != out_stringLength)
        {
            *out_stringLength = static_cast<SQLSMALLINT>(sizeof(SQLINTEGER));
        }
        if (nullptr != out_numericAttribute)
        {
            Descriptor& ird = *m_statement.GetIRD();
            DescriptorLock lock(ird.GetCriticalSection());
            try
            {
                *out_numericAttribute = ReadCount(ird);
            }
            catch (const NoDataException&)
            {
                *out_numericAttribute = 0;
            }
        }
        return { nullptr, SQL_SUCCESS };
    }

    // Delivers one field of a column, either as text into the character buffer or as a number
    // widened to SQLLEN. The field may first be exchanged for another, then its stored type
    // decides how it is read. A column that does not exist shows up as NoDataException and becomes
    // an invalid descriptor index.
    StatementStateResult StatementState::DoColAttributeAllFields(SQLUSMALLINT in_columnNumber,
                                                                 SQLUSMALLINT in_fieldIdentifier,
                                                                 SQLPOINTER out_characterAttribute,
                                                                 SQLSMALLINT in_bufferLength,
                                                                 SQLSMALLINT* out_stringLength,
                                                                 SQLLEN* out_numericAttribute)
    {
        ImplRowDescriptor& ird = *static_cast<ImplRowDescriptor*>(m_statement.GetIRD());
        DiagManager* const listener = &m_statement.GetDiagManager();
        DescriptorLock lock(ird.GetCriticalSection());
        if (!IsSQLColAttributeField(in_fieldIdentifier))
        {
            Refuse(DIAG_INVALID_DSCPTR_FIELD_IDENT, L"InvalidColAttrFieldIdent");
        }
        try
        {
            SQLSMALLINT field = static_cast<SQLSMALLINT>(in_fieldIdentifier);
            SqlDataTypeUtilities& sqlTypes = *RURConnectionOf(m_statement).GetSqlDataTypeUtilities();
            // The exchange concerns numeric answers only, so without a numeric output the column
            // type is not even looked up.
            if (nullptr != out_numericAttribute)
            {
                SQLSMALLINT type = 0;
                ird.GetField(listener, in_columnNumber, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr, true);
                // The length of an approximate numeric column is answered with its precision. From
                // here on the exchanged field is used throughout, also for the hook at the end.
                if ((SQL_DESC_LENGTH == field) && sqlTypes.IsApproximateNumericType(type))
                {
                    field = SQL_DESC_PRECISION;
                }
                else if ((SQL_DESC_OCTET_LENGTH == field) && sqlTypes.IsExactNumericType(type))
                {
                    // For an exact numeric column the octet length is answered with the display
                    // size: a column whose display size is 12 reports 12, whatever its own octet
                    // length field says.
                    field = SQL_DESC_DISPLAY_SIZE;
                }
            }
            // The answer for numeric fields; only the text branch overwrites it with a real
            // length.
            SQLINTEGER length = static_cast<SQLINTEGER>(sizeof(SQLINTEGER));
            bool isNumeric = true;
            // The getter fills a variable of the field's own width. Each narrower type therefore
            // gets a local of that width and is widened on assignment; writing it directly into
            // the SQLLEN would leave the remaining bytes undefined.
            switch (DescriptorHelper::GetFieldType(field, sqlTypes))
            {
                case DESC_FIELD_WSTRING:
                    // SQLColAttributeW counts the buffer and the string
                    // length in bytes.
                    isNumeric = false;
                    ird.GetField(listener, in_columnNumber, field, out_characterAttribute,
                                 in_bufferLength, &length, false);
                    break;
                case DESC_FIELD_INT16:
                case DESC_FIELD_UINT16:
                    if (nullptr != out_numericAttribute)
                    {
                        SQLSMALLINT value = 0;
                        ird.GetField(listener, in_columnNumber, field, &value, 0, nullptr, true);
                        *out_numericAttribute = value;
                    }
                    break;
                case DESC_FIELD_INT32:
                    if (nullptr != out_numericAttribute)
                    {
                        SQLINTEGER value = 0;
                        ird.GetField(listener, in_columnNumber, field, &value, 0, nullptr, true);
                        *out_numericAttribute = value;
                    }
                    break;
                case DESC_FIELD_UINT32:
                    if (nullptr != out_numericAttribute)
                    {
                        SQLUINTEGER value = 0;
                        ird.GetField(listener, in_columnNumber, field, &value, 0, nullptr, true);
                        *out_numericAttribute = static_cast<SQLLEN>(value);
                    }
                    break;
                case DESC_FIELD_UINT_NATIVE:
                    if (nullptr != out_numericAttribute)
                    {
                        SQLULEN value = 0;
                        ird.GetField(listener, in_columnNumber, field, &value, 0, nullptr, true);
                        *out_numericAttribute = static_cast<SQLLEN>(
                            VIREO_NUMBER_CAST(long, static_cast<unsigned long>(value)));
                    }
                    break;
                case DESC_FIELD_INT_NATIVE:
                    // This field is already as wide as SQLLEN, so the application's variable can
                    // be filled directly.
                    if (nullptr != out_numericAttribute)
                    {
                        ird.GetField(listener, in_columnNumber, field, out_numericAttribute, 0,
                                     nullptr, true);
                    }
                    break;
                default:
                    Refuse(DIAG_INVALID_DSCPTR_FIELD_IDENT, L"InvalidDescFieldIdent");
            }
            if (nullptr != out_stringLength)
            {
                // The length is computed in 32 bits but returned in 16. A text of 40000 bytes
                // would come out negative, so 32767 is reported instead; the shortening is noted
                // in the log and not in the diagnostics.
                if (MAX_STRING_LENGTH_ANSWER < length)
                {
                    WARNING_LOG(m_statement.GetLog(), STATE_LOG_NAMESPACE, STATE_LOG_CLASS,
                                "DoColAttributeAllFields",
                                "Output string length truncated from %ld to %d",
                                static_cast<long>(length),
                                static_cast<int>(MAX_STRING_LENGTH_ANSWER));
                    length = MAX_STRING_LENGTH_ANSWER;
                }
                *out_stringLength = static_cast<SQLSMALLINT>(length);
            }
            // The hook runs after the value has been written, receives the field as exchanged
            // above, and is left out for text fields and for calls without a numeric output.
            if (isNumeric && (nullptr != out_numericAttribute))
            {
                RUR::ODBCSemantics* const semantics = Driver::GetDriver()->GetODBCSemantics();
                if (nullptr != semantics)
                {
                    semantics->SQLColAttributeNumericPostHook(
                        *m_statement.GetRURStatement(), *ird.GetColumn(in_columnNumber),
                        static_cast<SQLUSMALLINT>(field), *out_numericAttribute);
                }
            }
        }
        catch (const NoDataException&)
        {
            Refuse(DIAG_INVALID_DSCPTR_INDEX, L"InvalidDescIndex");
        }
        return { nullptr, SQL_SUCCESS };
    }

    // Rejects descriptor fields that SQLColAttribute does not offer and that are reached through
    // SQLGetDescField instead. True only means that a field is not on this list; the type switch
    // in DoColAttributeAllFields refuses those it cannot deliver.
    bool StatementState::IsSQLColAttributeField(SQLUSMALLINT in_fieldIdentifier)
    {
        switch (in_fieldIdentifier)
        {
            case SQL_DESC_ARRAY_STATUS_PTR:
            case SQL_DESC_DATETIME_INTERVAL_PRECISION:
            case SQL_DESC_ROWS_PROCESSED_PTR:
            case SQL_DESC_DATETIME_INTERVAL_CODE:
            case SQL_DESC_ALLOC_TYPE:
                return false;
            default:
                return true;
        }
    }

    // Chooses the state of a prepared statement and puts the IRD back to the description made at
    // preparation. It needs a query manager in place. The state is newly allocated, and the caller
    // takes it over.
    StatementState* StatementState::MakePreparedState()
    {
        QueryManager* const queryManager = m_statement.GetQueryManager();
        VIREO_ASSERT(nullptr != queryManager);
        // An execution's results leave their columns (or none) in the IRD,
        // and closing them resets it: the prepared statement is described
        // again as before its first execution.
        RUR::IColumns* const columns = queryManager->GetPrepareMetadata();
        static_cast<ImplRowDescriptor*>(m_statement.GetIRD())->PopulateRecords(columns);
        // A statement that will return rows, such as a SELECT, has columns and leads to
        // StatementState3; one without, such as an UPDATE, leads to StatementState2.
        if (nullptr != columns)
        {
            return new StatementState3(m_statement);
        }
        return new StatementState2(m_statement);
    }

    bool StatementState::IsStateFromExecutedResult() const
    {
        // Only the lowest bit counts: the values 1 and 3 answer true, 0 and 2 answer false.
        return 0 != (1u & RURDriverOf(m_statement)
                              .GetProperty(RUR::RUR_DRIVER_STATE_FROM_EXECUTED_RESULT)
                              ->GetUInt32Value());
    }

    // Advances to the next result and reports what kind it is, leaving the choice of state to the
    // caller. The IRD and the diagnostics are already set for the new result when ROW_COUNT or
    // RESULT_SET comes back.
    StatementState::NextResult StatementState::MoveToNextResult()
    {
        // Comes first, so that a transaction that cannot begin leaves the current result where it
        // is.
        if (!m_statement.GetParentConnection()->BeginTransaction(&m_statement))
        {
            return NextResult::NO_TRANSACTION;
        }
        QueryManager& queryManager = RequireQueryManager();
        if (!queryManager.MoveToNextResult())
        {
            m_statement.GetDiagManager().OnNoResult();
            return NextResult::NONE;
        }
        RUR::IResult* const result = queryManager.GetCurrentResult();
        // The manager has just reported another result, so having none now is an internal
        // contradiction and not the end of the results.
        if (nullptr == result)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidStmtResultType")));
        }
        static_cast<ImplRowDescriptor*>(m_statement.GetIRD())->PopulateRecords(result->GetSelectColumns());
        const RUR::ResultType type = result->GetResultType();
        m_statement.GetDiagManager().OnNewResult(*result);
        switch (type)
        {
            case RUR::ROW_COUNT:
                return NextResult::ROW_COUNT;
            case RUR::RESULT_SET:
                return NextResult::RESULT_SET;
            default:
                VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidStmtResultType")));
        }
    }

    // For code that cannot work without a query. The reference holds only until the statement's
    // query manager is next replaced, so it must not be kept across ReplaceQueryManager.
    QueryManager& StatementState::RequireQueryManager() const
    {
        QueryManager* const queryManager = m_statement.GetQueryManager();
        if (nullptr == queryManager)
        {
            VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidQueryMgr")));
        }
        return *queryManager;
    }

    // Answers false without a query manager, without a current result and for a row count. Unlike
    // RequireQueryManager it treats a missing manager as an ordinary case.
    bool StatementState::IsResultSetCurrent() const
    {
        QueryManager* const queryManager = m_statement.GetQueryManager();
        if (nullptr == queryManager)
        {
            return false;
        }
        RUR::IResult* const result = queryManager->GetCurrentResult();
        return (nullptr != result) && (RUR::RESULT_SET == result->GetResultType());
    }

    // Logs the entry under the class and function of the state that refuses, so the log names the
    // state in question and not this shared helper.
    void StatementState::RefuseOutOfSequence(const char* in_class, const char* in_function) const
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_statement.GetLog(), STATE_LOG_NAMESPACE, in_class,
                                        in_function);
        Refuse(DIAG_FUNC_SQNCE_ERR, L"FuncSeqErr");
    }

    void StatementState::PostCurrentException(const char* in_function) noexcept
    {
        PostCurrentException(STATE_LOG_CLASS, in_function);
    }

    // Must be called from inside a catch block, because the translator takes no argument and works
    // on the exception being handled. It is noexcept so that callers can rely on reaching their
    // own SQL_ERROR answer.
    void StatementState::PostCurrentException(const char* in_class, const char* in_function) noexcept
    {
        try
        {
            const ErrorException error = EntryExceptionTranslator::Translate();
            // Posted before it is logged: if logging fails, the application can still read the
            // diagnostic.
            m_statement.GetDiagManager().PostError(error);
            ERROR_LOG(m_statement.GetLog(), STATE_LOG_NAMESPACE, in_class, in_function, error);
        }
        catch (...)
        {
            // A failure while posting or logging is swallowed: the state
            // answers SQL_ERROR all the same.
        }
    }
    // Prepares a new text over an existing query and decides the state as well. Success gives a
    // prepared state, a transaction that does not begin keeps the present one, and other failures
    // are posted and lead to StatementState1, unless an argument error is to pass.
    StatementStateResult StatementState::RePrepare(SQLWCHAR* in_statementText,
                                                   SQLINTEGER in_textLength,
                                                   bool in_argumentErrorsPass)
    {
        try
        {
            // The qualified name calls the base version even when the current state overrides
            // SQLPrepareW, which keeps an override that calls RePrepare from calling itself.
            const StatementStateResult prepared =
                StatementState::SQLPrepareW(in_statementText, in_textLength);
            if (SQL_ERROR == prepared.m_returnCode)
            {
                // The transaction did not begin: the old query stays.
                return prepared;
            }
            // Inside the try block on purpose: if describing the prepared statement fails, the
            // error is posted like one from the preparation itself.
            return { MakePreparedState(), SQL_SUCCESS };
        }
        catch (const ErrorException& e)
        {
            // The argument checks fail before anything changes.
            if (in_argumentErrorsPass && ((DIAG_INVALID_NULL_PTR == e.GetStateKey()) ||
                                          (DIAG_INVALID_STR_OR_BUFFER_LENGTH == e.GetStateKey())))
            {
                // Rethrown without posting, so the caller keeps its state and its old query. A
                // null text, for instance, is refused before SQLPrepareW has dropped anything.
                throw;
            }
            PostCurrentException("SQLPrepareW");
        }
        catch (...)
        {
            // The old query is gone already: never a prepared state without
            // one.
            PostCurrentException("SQLPrepareW");
        }
        return { new StatementState1(m_statement), SQL_ERROR };
    }

    // Executes directly and turns each outcome into a state and a code, so exceptions end here as
    // posted diagnostics.
    StatementStateResult StatementState::ExecDirectPostingErrors(SQLWCHAR* in_statementText,
                                                                 SQLINTEGER in_textLength)
    {
        try
        {
            const SQLRETURN code = DoExecDirect(in_statementText, in_textLength);
            if (SQL_ERROR == code)
            {
                // DoExecDirect has already removed the query manager in this case, so only the
                // state has to follow.
                return { new StatementState1(m_statement), SQL_ERROR };
            }
            // The state is built before the result is returned, so an exception from building it
            // still reaches the handler below. The code is passed on as it came, whether
            // SQL_SUCCESS_WITH_INFO, SQL_NO_DATA or SQL_NEED_DATA.
            return { MakeStateAfterDirectExecution(code), code };
        }
        catch (...)
        {
            // Also when the next state cannot be made (the cursor does not
            // open): the query goes, and S1 never lacks one.
            m_statement.ReplaceQueryManager(nullptr);
            PostCurrentException("SQLExecDirectW");
        }
        return { new StatementState1(m_statement), SQL_ERROR };
    }

    StatementStateResult StatementState::CatalogFunctionPostingErrors(
        CatalogFunctionId in_id, const std::vector<Variant>& in_arguments)
    {
        try
        {
            DoExecuteCatalogFunction(in_id, in_arguments);
            // A successful catalog function always has a result set, so there is no need to look
            // at the kind of result as after a direct execution.
            return { new StatementState5(m_statement), SQL_SUCCESS };
        }
        catch (...)
        {
            PostCurrentException("ExecuteCatalogFunction");
        }
        return { new StatementState1(m_statement), SQL_ERROR };
    }

    // ODBC keeps separate answers for what a commit and a rollback do to open cursors, so the
    // completion type selects the information to read. The result is one of the SQL_CB_ values;
    // any other completion type is refused.
    vireo_uint16 StatementState::ReadCursorBehaviour(SQLSMALLINT in_completionType)
    {
        SQLUSMALLINT infoType = 0;
        switch (in_completionType)
        {
            case SQL_COMMIT:
                infoType = SQL_CURSOR_COMMIT_BEHAVIOR;
                break;
            case SQL_ROLLBACK:
                infoType = SQL_CURSOR_ROLLBACK_BEHAVIOR;
                break;
            default:
                Refuse(DIAG_GENERAL_ERROR, L"InvalidTransType");
        }
        return m_statement.GetParentConnection()->GetInfo(infoType)->GetUInt16Value();
    }

    // Maps an execution without error to its state. The caller handles SQL_ERROR beforehand and
    // takes over the new object.
    StatementState* StatementState::MakeStateAfterDirectExecution(SQLRETURN in_code)
    {
        // Tested before the result, because an execution that waits for parameter data has no
        // finished result to judge. The new state is told that it came from a direct execution.
        if (SQL_NEED_DATA == in_code)
        {
            return new StatementState8(m_statement, NEED_DATA_SOURCE_EXEC_DIRECT);
        }
        // A result set leads to StatementState5, which has rows to fetch. A row count or no result
        // at all leads to StatementState4.
        if (IsResultSetCurrent())
        {
            return new StatementState5(m_statement);
        }
        return new StatementState4(m_statement);
    }

    // Does not return. Methods such as SQLCloseCursor end with this call and have no return
    // statement of their own, so it has to go on throwing on every path. The second argument is
    // the key of a message, not its text.
    void StatementState::Refuse(DiagState in_state, const wchar_t* in_key)
    {
        VIREO_THROW(ErrorException(in_state, ODBC_ERROR, vireo_wstring(in_key)));
    }
}
}
