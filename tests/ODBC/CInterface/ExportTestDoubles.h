/*
 * Lets the export bodies run without real handle objects. An export instantiated with a double
 * reaches it through HandleObjectTraits, whose specialisations at the end cast the handle back to
 * the double, hand out its diagnostics manager and count event brackets. The wide getters of text
 * note their arguments in m_get and answer with m_text through AnswerText; the setters of
 * attributes, fields and names note theirs in m_set through RecordSet. Text is in the
 * driver-manager encoding, a process-wide setting, so an EncodingPlatform must be alive while
 * doubles are in use.
 */
#ifndef VIREO_TESTS_EXPORTTESTDOUBLES_H
#define VIREO_TESTS_EXPORTTESTDOUBLES_H

// Recording doubles of the connection, statement and descriptor objects for
// the bodies of the attribute, information and descriptor exports: what text
// and length each wide method received, and a wide answer written as the
// handle objects write theirs. A handle is the double's address; null is the
// handle that is not registered.

#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/DiagManager.h"
#include "ODBC/EventHandlerHelper.h"
#include "ODBC/HandleObjectTraits.h"
#include "ODBC/IODBCTask.h"
#include "ODBC/ODBCDiagnostics/DiagTestDoubles.h"
#include "ODBC/ODBCTaskContainer.h"
#include "ODBC/Statement.h"
#include "ODBC/VireoWStringHelper.h"
#include "Support/AttributeType.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodingInfo.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/Platform.h"
#include "Support/SQLState.h"
#include "Support/vireo_wstring.h"

namespace ExportTestDoubles
{
    using Vireo::Support::AttributeType;
    using Vireo::Support::EncodingType;
    using Vireo::Support::vireo_wstring;

    // The platform, and with it the process converter, over one
    // driver-manager encoding for the life of the object.
    class EncodingPlatform
    {
    public:
        // The initialiser saves the old encoding before the body replaces it. The new one is set
        // before the platform is initialised, because the converter set up there is to use it.
        explicit EncodingPlatform(EncodingType in_encoding) :
            m_saved(vireo_wstring::GetDriverManagerEncoding())
        {
            vireo_wstring::SetDriverManagerEncoding(in_encoding);
            Vireo::Support::Platform::InitializePlatform();
        }

        // Undoes the constructor in reverse: the platform goes while its own encoding is still
        // set, then the earlier encoding returns. Two of these objects must therefore nest, not
        // overlap, or the wrong encoding is restored.
        ~EncodingPlatform()
        {
            Vireo::Support::Platform::UninitializePlatform();
            vireo_wstring::SetDriverManagerEncoding(m_saved);
        }

        // Size in bytes of one code unit, 2 for UTF-16 and 4 for UTF-32. It reads the current
        // process setting, so it fits a text only while the encoding that text was written in is
        // still set.
        static SQLINTEGER CodeUnit()
        {
            return Vireo::Support::EncodingInfo::GetNumBytesInCodeUnit(
                vireo_wstring::GetDriverManagerEncoding());
        }

    private:
        const EncodingType m_saved;
    };

    // Wide text in the driver-manager encoding as UTF-8; in_bytes < 0:
    // up to the first zero code unit.
    inline std::string FromWide(const void* in_text, SQLINTEGER in_bytes)
    {
        const unsigned char* text = static_cast<const unsigned char*>(in_text);
        const SQLINTEGER unit = EncodingPlatform::CodeUnit();
        if (0 > in_bytes)
        {
            // Four zero bytes cover the widest unit. Whole units are compared because a single
            // zero byte proves nothing: "p" is 70 00 in UTF-16 LE.
            static const unsigned char zero[4] = { 0, 0, 0, 0 };
            in_bytes = 0;
            while (0 != std::memcmp(text + in_bytes, zero, static_cast<std::size_t>(unit)))
            {
                // Steps by whole units and leaves in_bytes as the length without the terminator:
                // for "price" 10 in UTF-16 and 20 in UTF-32.
                in_bytes += unit;
            }
        }
        return vireo_wstring(text, in_bytes, vireo_wstring::GetDriverManagerEncoding()).GetAsUTF8();
    }

    // What a wide method received, and how many calls reached it.
    struct Received
    {
        int m_calls = 0;
        SQLINTEGER m_attribute = 0;
        // Kept for comparing addresses. It may point into a buffer that ended with the call, so it
        // is not to be read later.
        SQLPOINTER m_value = nullptr;
        // As received, in bytes or characters according to the method, and possibly a negative
        // marker such as SQL_NTS.
        SQLINTEGER m_length = 0;
        // The text a setter received, read with its explicit length.
        std::string m_text;
    };

    // The diagnostics of a double: records with rendered keys.
    class DiagnosticsOwner
    {
    public:
        DiagnosticsOwner() : m_diagManager(m_messageSource)
        {
            for (const char* key : { "InvalidAttrIdent", "InvalidStrOrBuffLen", "FuncSeqErr",
                                     "AttrCantBeSetNow", "InvalidGetInfoField", "MemAllocErr",
                                     "InputStringToUnicodeConvErr", "GenErr1", "Earlier",
                                     "NumberCastError" })
            {
                m_messageSource.m_nativeCodes[key] = 1;
            }
        }

        // A record left from an earlier call, to see it cleared.
        void PostEarlierRecord()
        {
            m_diagManager.PostError(Vireo::Support::DIAG_GENERAL_ERROR, Vireo::Support::ODBC_ERROR,
                                    vireo_wstring(L"Earlier"), -1, -1);
        }

        int Count() const
        {
            return m_diagManager.GetNumberOfRecords();
        }

        bool Has(const char* in_sqlState) const
        {
            return m_diagManager.HasRecordWithODBC3xState(Vireo::Support::SQLState(in_sqlState));
        }

        // How often the key was rendered into a record.
        int Posted(const char* in_key)
        {
            // The count belongs to the message source, not to the records, so it keeps growing
            // when records are cleared and starts again when a test empties m_loads.
            return m_messageSource.m_loads[in_key];
        }

        // Declared before the manager, which is constructed over it, so that it exists first and
        // is destroyed last.
        DiagTestDoubles::RenderingMessageSource m_messageSource;
        DiagTestDoubles::TestDiagManager m_diagManager;
        // Event brackets opened for calls on the double.
        int m_eventsStarted = 0;
    };

    // Answers a text value as the handle objects do: at most in_capacity
    // (bytes or characters) with a terminator, the full length, 01004 on a cut.
    // The helper's lengths are short or int, which SQLINTEGER is not on every
    // platform.
    template <typename LengthT>
    SQLRETURN AnswerText(DiagnosticsOwner& io_owner, const vireo_wstring& in_text, bool in_inChars,
                         SQLPOINTER out_value, LengthT in_capacity, LengthT* out_length)
    {
        // A 2-byte length becomes SQLSMALLINT, any other the 32-bit integer. Where SQLINTEGER is a
        // long, its address cannot pass for a pointer to int, hence the local length and the copy
        // back.
        typedef typename std::conditional<2 == sizeof(LengthT), SQLSMALLINT, vireo_int32>::type
            HelperLengthT;
        // Drops the records of earlier calls, so that the warning looked up at the end can only
        // come from this answer.
        io_owner.m_diagManager.Clear();
        HelperLengthT length = 0;
        // The helper cuts the text, adds the terminator and posts the warning. With in_inChars and
        // a capacity of 4, "price" becomes "pri" and the length is still 5.
        Vireo::ODBC::VireoWStringHelper::ExtractWStringForODBCReturnValue(
            in_text, in_inChars, static_cast<wchar_t*>(out_value),
            static_cast<HelperLengthT>(in_capacity), (nullptr == out_length) ? nullptr : &length,
            &io_owner.m_diagManager, nullptr);
        if (nullptr != out_length)
        {
            *out_length = static_cast<LengthT>(length);
        }
        return io_owner.m_diagManager.HasWarning() ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }

    // Records a setter's arguments, reading text of an explicit byte length.
    inline void RecordSet(Received& io_received, SQLINTEGER in_attribute, SQLPOINTER in_value,
                          SQLINTEGER in_length, SQLINTEGER in_unit)
    {
        ++io_received.m_calls;
        io_received.m_attribute = in_attribute;
        io_received.m_value = in_value;
        io_received.m_length = in_length;
        io_received.m_text.clear();
        // Skips null and negative lengths such as SQL_NTS or SQL_IS_SMALLINT, where the value may
        // be a number and not text; m_text then stays empty.
        if ((nullptr != in_value) && (0 <= in_length))
        {
            // Converted at once, because the export's buffer may be gone when the test looks.
            // in_unit turns the length into bytes: 1 for a length in bytes, while five characters
            // in UTF-32 give 5 * 4 = 20.
            io_received.m_text = FromWide(in_value, in_length * in_unit);
        }
    }

    // The data store's own attributes and their value types.
    typedef std::map<SQLINTEGER, AttributeType> CustomAttributes;

    // Answers text requests with m_text whatever attribute or information type is asked for. Its
    // setter leaves the diagnostics alone, so it neither clears nor adds records.
    class FakeConnection : public DiagnosticsOwner, public Vireo::ODBC::ODBCTaskContainer
    {
    public:
        Vireo::Support::ILogger* GetLog() const override { return nullptr; }

        SQLRETURN SQLGetConnectAttr(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                    SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength)
        {
            ++m_get.m_calls;
            m_get.m_attribute = in_attribute;
            m_get.m_value = out_value;
            m_get.m_length = in_bufferLength;
            return AnswerText(*this, m_text, false, out_value, in_bufferLength, out_stringLength);
        }

        SQLRETURN SQLSetConnectAttr(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                    SQLINTEGER in_stringLength)
        {
            RecordSet(m_set, in_attribute, in_value, in_stringLength, 1);
            return SQL_SUCCESS;
        }

        SQLRETURN SQLGetInfoW(SQLUSMALLINT in_infoType, SQLPOINTER out_value,
                              SQLSMALLINT in_bufferLength, SQLSMALLINT* out_stringLength)
        {
            ++m_get.m_calls;
            m_get.m_attribute = in_infoType;
            m_get.m_value = out_value;
            m_get.m_length = in_bufferLength;
            return AnswerText(*this, m_text, false, out_value, in_bufferLength, out_stringLength);
        }

        // The supported value is written even when the test has chosen a failing result, and a
        // single element is written whatever function id is asked.
        SQLRETURN SQLGetFunctions(SQLUSMALLINT in_functionId, SQLUSMALLINT* out_supported)
        {
            ++m_get.m_calls;
            m_get.m_attribute = in_functionId;
            *out_supported = m_supported;
            return m_functionsResult;
        }

        CustomAttributes m_custom;
        vireo_wstring m_text;
        SQLUSMALLINT m_supported = 0;
        SQLRETURN m_functionsResult = SQL_SUCCESS;
        Received m_get;
        Received m_set;
    };

    // A task that is pending on a statement until the test removes it.
    class PendingTask : public Vireo::ODBC::IODBCTask
    {
    public:
        void Run() override {}
        vireo_int16 GetODBCFunctionID() const override { return SQL_API_SQLEXECDIRECT; }
        // Never finished, so it stays pending on the statement however long the test runs.
        bool IsFinished() const override { return false; }
    };

    class FakeStatement : public DiagnosticsOwner, public Vireo::ODBC::ODBCTaskContainer
    {
    public:
        // Takes the pending task off before the container base is destroyed. The container's lock
        // is held while the task changes, as in StartPendingTask.
        ~FakeStatement() override
        {
            Vireo::Support::CriticalSectionLock lock(GetCondition());
            SetTask(nullptr);
        }

        Vireo::Support::ILogger* GetLog() const override { return nullptr; }

        DiagTestDoubles::TestDiagManager& GetDiagManager() { return m_diagManager; }

        SQLRETURN SQLGetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER out_value,
                                  SQLINTEGER in_bufferLength, SQLINTEGER* out_stringLength)
        {
            ++m_get.m_calls;
            m_get.m_attribute = in_attribute;
            m_get.m_value = out_value;
            m_get.m_length = in_bufferLength;
            return AnswerText(*this, m_text, false, out_value, in_bufferLength, out_stringLength);
        }

        SQLRETURN SQLSetStmtAttrW(SQLINTEGER in_attribute, SQLPOINTER in_value,
                                  SQLINTEGER in_stringLength)
        {
            RecordSet(m_set, in_attribute, in_value, in_stringLength, 1);
            return SQL_SUCCESS;
        }

        SQLRETURN SQLGetCursorNameW(SQLWCHAR* out_name, SQLSMALLINT in_bufferLength,
                                    SQLSMALLINT* out_nameLength)
        {
            ++m_get.m_calls;
            m_get.m_value = out_name;
            m_get.m_length = in_bufferLength;
            return AnswerText(*this, m_text, true, out_name, in_bufferLength, out_nameLength);
        }

        SQLRETURN SQLSetCursorNameW(SQLWCHAR* in_name, SQLSMALLINT in_nameLength)
        {
            // The name length is in characters, so the code unit size is passed for the conversion
            // to bytes.
            RecordSet(m_set, 0, in_name, in_nameLength, EncodingPlatform::CodeUnit());
            return SQL_SUCCESS;
        }

        // Asks the real Statement, so an export run on the double decides by the same rule as on a
        // statement.
        static bool IsSpecialAttrToSetOnStmt(SQLINTEGER in_attribute)
        {
            return Vireo::ODBC::Statement::IsSpecialAttrToSetOnStmt(in_attribute);
        }

        bool GetPreparedBySQLPrepare() const { return m_prepared; }

        // A pending asynchronous call, as the dispatcher leaves one.
        void StartPendingTask()
        {
            SetExecutionModeAtomic(true);
            Vireo::Support::CriticalSectionLock lock(GetCondition());
            // The new task is handed to the container; the double keeps no pointer to it and
            // removes it through SetTask(nullptr).
            SetTask(new PendingTask());
        }

        CustomAttributes m_custom;
        vireo_wstring m_text;
        bool m_prepared = false;
        Received m_get;
        Received m_set;
    };

    // Has no task container and no custom attributes, unlike the connection and statement doubles,
    // so the custom attribute helpers below cannot be instantiated for it.
    class FakeDescriptor : public DiagnosticsOwner
    {
    public:
        SQLRETURN SQLGetDescFieldW(SQLSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER out_value,
                                   SQLINTEGER in_bufferLength, SQLINTEGER* out_length)
        {
            ++m_get.m_calls;
            m_get.m_attribute = in_field;
            m_get.m_value = out_value;
            m_get.m_length = in_bufferLength;
            m_recNumber = in_recNumber;
            return AnswerText(*this, m_text, false, out_value, in_bufferLength, out_length);
        }

        SQLRETURN SQLSetDescFieldW(SQLSMALLINT in_recNumber, SQLSMALLINT in_field, SQLPOINTER in_value,
                                   SQLINTEGER in_bufferLength)
        {
            m_recNumber = in_recNumber;
            RecordSet(m_set, in_field, in_value, in_bufferLength, 1);
            return SQL_SUCCESS;
        }

        // Of the outputs only the type and the name with its length are written. The unnamed
        // parameters keep the caller's values, so a test cannot expect the double to fill them.
        SQLRETURN SQLGetDescRecW(SQLSMALLINT in_recNumber, SQLWCHAR* out_name,
                                 SQLSMALLINT in_bufferLength, SQLSMALLINT* out_nameLength,
                                 SQLSMALLINT* out_type, SQLSMALLINT*, SQLLEN*, SQLSMALLINT*,
                                 SQLSMALLINT*, SQLSMALLINT*)
        {
            ++m_get.m_calls;
            m_get.m_value = out_name;
            m_get.m_length = in_bufferLength;
            m_recNumber = in_recNumber;
            if (nullptr != out_type)
            {
                *out_type = SQL_VARCHAR;
            }
            return AnswerText(*this, m_text, true, out_name, in_bufferLength, out_nameLength);
        }

        // Notes just the call and the record number; the other arguments are dropped, so m_set
        // tells nothing about them.
        SQLRETURN SQLSetDescRec(SQLSMALLINT in_recNumber, SQLSMALLINT, SQLSMALLINT, SQLLEN, SQLSMALLINT,
                                SQLSMALLINT, SQLPOINTER, SQLLEN*, SQLLEN*)
        {
            ++m_set.m_calls;
            m_recNumber = in_recNumber;
            return SQL_SUCCESS;
        }

        // Runs on the target and keeps the source's address for comparison; no content is copied.
        SQLRETURN SQLCopyDesc(FakeDescriptor* in_source)
        {
            ++m_set.m_calls;
            m_copiedFrom = in_source;
            return SQL_SUCCESS;
        }

        vireo_wstring m_text;
        SQLSMALLINT m_recNumber = 0;
        FakeDescriptor* m_copiedFrom = nullptr;
        Received m_get;
        Received m_set;
    };

    // What the exports ask of a handle object besides its methods.
    inline EncodingType GetSqlCCharEncodingOf(DiagnosticsOwner&)
    {
        // The application encoding is process-wide, so the double does not matter; taking the
        // common base lets one function serve the three doubles.
        return vireo_wstring::GetAppCharEncoding();
    }

    template <class DoubleT>
    bool IsCustomAttributeOf(DoubleT& in_double, SQLINTEGER in_attribute)
    {
        return 0 != in_double.m_custom.count(in_attribute);
    }

    template <class DoubleT>
    AttributeType GetCustomAttributeTypeOf(DoubleT& in_double, SQLINTEGER in_attribute)
    {
        // at() throws for an attribute that is not in the map, so IsCustomAttributeOf has to be
        // asked first.
        return in_double.m_custom.at(in_attribute);
    }

    // The event argument of every double: its address.
    template <class DoubleT>
    struct DoubleTraits
    {
        static constexpr const char* INVALID_HANDLE_MESSAGE = "Invalid handle.";

        static void BeforeLookup(const char*) {}

        // No registry is searched: null stays null and any other address is taken for a DoubleT.
        // The handle must be the address of the double itself, not of a base, since a cast from
        // void* adjusts nothing.
        static DoubleT* Lookup(void* in_handle) { return static_cast<DoubleT*>(in_handle); }

        static Vireo::ODBC::DiagManager* GetDiagManager(DoubleT& in_double)
        {
            return &in_double.m_diagManager;
        }

        // Starts no real event; the counter shows on which double a call was reported, as with the
        // source of a copy.
        static void StartFunction(Vireo::ODBC::EventHandlerHelper&, DoubleT& in_double)
        {
            ++in_double.m_eventsStarted;
        }
    };
}

namespace Vireo
{
namespace ODBC
{
    // The specialisations must be declared before an export is instantiated with a double, which
    // would otherwise draw on the primary template; they stand in this namespace because that
    // template does.
    template <>
    struct HandleObjectTraits<ExportTestDoubles::FakeConnection>
        : ExportTestDoubles::DoubleTraits<ExportTestDoubles::FakeConnection>
    {
    };

    template <>
    struct HandleObjectTraits<ExportTestDoubles::FakeStatement>
        : ExportTestDoubles::DoubleTraits<ExportTestDoubles::FakeStatement>
    {
    };

    template <>
    struct HandleObjectTraits<ExportTestDoubles::FakeDescriptor>
        : ExportTestDoubles::DoubleTraits<ExportTestDoubles::FakeDescriptor>
    {
    };
}
}

#endif
