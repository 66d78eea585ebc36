#ifndef VIREO_ODBC_CATALOGTASK_H
#define VIREO_ODBC_CATALOGTASK_H

#include <stddef.h>

#include <type_traits>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "ODBC/CInterfaceUtilities.h"
#include "ODBC/CatalogFunctionId.h"
#include "ODBC/ODBCTaskDescription.h"
#include "ODBC/StatementTask.h"
#include "RUR/RURMetadataTableID.h"
#include "Support/AttributeData.h"
#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "Support/Variant.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace ODBC
{
    class Statement;

    // The eleven catalog functions share one body: each turns its arguments
    // into a list of typed values and hands it to its statement's
    // connection. What differs between them is only this table.

    // Where an element of the argument list comes from.
    enum CatalogArgumentKind : vireo_uint8
    {
        // A text through CInterfaceUtilities::AddCatalogParameter.
        CATALOG_ARGUMENT_CATALOG,
        // A text as converted.
        CATALOG_ARGUMENT_TEXT,
        // A number as Variant(unsigned short).
        CATALOG_ARGUMENT_UINT16,
        // A number as Variant(short).
        CATALOG_ARGUMENT_INT16
    };

    struct CatalogArgumentPlace
    {
        CatalogArgumentKind m_kind;
        // Into the texts or into the numbers of the call, by kind.
        vireo_uint8 m_index;
    };

    const size_t MAX_CATALOG_ARGUMENTS = 6;

    struct CatalogTaskTraits
    {
        ODBCTaskKind m_taskKind;
        CatalogFunctionId m_catalogId;
        // The text and the numeric arguments of the export, each in the
        // export's order.
        vireo_uint8 m_textCount;
        vireo_uint8 m_numberCount;
        // A null catalog is read as a search pattern unless the
        // application declared ODBC 2 (SQLTables only).
        bool m_isNullCatalogPatternUnlessODBC2;
        vireo_uint8 m_argumentCount;
        CatalogArgumentPlace m_arguments[MAX_CATALOG_ARGUMENTS];
    };

    namespace Impl
    {
        constexpr CatalogArgumentPlace CATALOG = { CATALOG_ARGUMENT_CATALOG, 0 };

        constexpr CatalogArgumentPlace Text(vireo_uint8 in_index)
        {
            return { CATALOG_ARGUMENT_TEXT, in_index };
        }

        constexpr CatalogArgumentPlace UInt16(vireo_uint8 in_index)
        {
            return { CATALOG_ARGUMENT_UINT16, in_index };
        }

        constexpr CatalogArgumentPlace Int16(vireo_uint8 in_index)
        {
            return { CATALOG_ARGUMENT_INT16, in_index };
        }
    }

    // The statement checks the list by position: the order is binding.
    constexpr CatalogTaskTraits CATALOG_TASK_TRAITS[] = {
        { TASK_SQL_TABLES, CATALOG_FUNCTION_TABLES, 4, 0, true, 4,
          { Impl::CATALOG, Impl::Text(1), Impl::Text(2), Impl::Text(3) } },
        { TASK_SQL_TABLE_PRIVILEGES, CATALOG_FUNCTION_TABLE_PRIVILEGES, 3, 0, false, 3,
          { Impl::CATALOG, Impl::Text(1), Impl::Text(2) } },
        { TASK_SQL_COLUMNS, CATALOG_FUNCTION_COLUMNS, 4, 0, false, 4,
          { Impl::CATALOG, Impl::Text(1), Impl::Text(2), Impl::Text(3) } },
        { TASK_SQL_COLUMN_PRIVILEGES, CATALOG_FUNCTION_COLUMN_PRIVILEGES, 4, 0, false, 4,
          { Impl::CATALOG, Impl::Text(1), Impl::Text(2), Impl::Text(3) } },
        // Neither catalog gets the null-catalog filter.
        { TASK_SQL_FOREIGN_KEYS, CATALOG_FUNCTION_FOREIGN_KEYS, 6, 0, false, 6,
          { Impl::Text(0), Impl::Text(1), Impl::Text(2), Impl::Text(3), Impl::Text(4),
            Impl::Text(5) } },
        { TASK_SQL_PRIMARY_KEYS, CATALOG_FUNCTION_PRIMARY_KEYS, 3, 0, false, 3,
          { Impl::CATALOG, Impl::Text(1), Impl::Text(2) } },
        // The identifier type comes ahead of the catalog.
        { TASK_SQL_SPECIAL_COLUMNS, CATALOG_FUNCTION_SPECIAL_COLUMNS, 3, 3, false, 6,
          { Impl::UInt16(0), Impl::CATALOG, Impl::Text(1), Impl::Text(2), Impl::UInt16(1),
            Impl::UInt16(2) } },
        { TASK_SQL_STATISTICS, CATALOG_FUNCTION_STATISTICS, 3, 2, false, 5,
          { Impl::CATALOG, Impl::Text(1), Impl::Text(2), Impl::UInt16(0), Impl::UInt16(1) } },
        { TASK_SQL_PROCEDURES, CATALOG_FUNCTION_PROCEDURES, 3, 0, false, 3,
          { Impl::CATALOG, Impl::Text(1), Impl::Text(2) } },
        { TASK_SQL_PROCEDURE_COLUMNS, CATALOG_FUNCTION_PROCEDURE_COLUMNS, 4, 0, false, 4,
          { Impl::CATALOG, Impl::Text(1), Impl::Text(2), Impl::Text(3) } },
        { TASK_SQL_GET_TYPE_INFO, CATALOG_FUNCTION_GET_TYPE_INFO, 0, 1, false, 1,
          { Impl::Int16(0) } },
    };

    constexpr const CatalogTaskTraits& GetCatalogTaskTraits(ODBCTaskKind in_kind)
    {
        size_t row = 0;
        while (CATALOG_TASK_TRAITS[row].m_taskKind != in_kind)
        {
            ++row;
        }
        return CATALOG_TASK_TRAITS[row];
    }

    namespace Impl
    {
        // SQL_ATTR_ODBC_VERSION of the statement's environment, read when the
        // list is built (on the pool thread for an asynchronous run).
        template <class StatementT>
        vireo_int32 GetApplicationODBCVersion(StatementT& in_statement)
        {
            auto* const environment = in_statement.GetParentConnection()->GetParentEnvironment();
            VIREO_ASSERT(environment);
            const Support::AttributeData* const attrData =
                environment->GetAttributes()->GetAttribute(SQL_ATTR_ODBC_VERSION);
            VIREO_ASSERT(attrData);
            return attrData->GetInt32Value();
        }
    }

    // The part of a catalog task that both forms of its function share: the
    // converted texts and the numbers, and the building of the list from
    // them. A pending task is collected as this class, so the ANSI and wide
    // forms collect each other's task.
    template <ODBCTaskKind KIND, class StatementT = Statement>
    class CatalogTask : public StatementTask<CatalogTask<KIND, StatementT>, StatementT>
    {
    public:
        static constexpr CatalogTaskTraits TRAITS = GetCatalogTaskTraits(KIND);
        static const ODBCTaskKind TASK_KIND = KIND;

        // Room for one at least: SQLGetTypeInfo has no text.
        static constexpr size_t TEXT_SLOTS = (0 < TRAITS.m_textCount) ? TRAITS.m_textCount : 1;
        static constexpr size_t NUMBER_SLOTS =
            (0 < TRAITS.m_numberCount) ? TRAITS.m_numberCount : 1;

        // The text arguments, each null until converted.
        struct CachedParameters
        {
            Support::vireo_wstring m_texts[TEXT_SLOTS];
        };

        // What building the list reads: nothing of the application's.
        struct RunParameters
        {
            CachedParameters m_cached;
            vireo_int32 m_numbers[NUMBER_SLOTS];
        };

        // The body of an asynchronous run.
        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const RunParameters& in_parameters)
        {
            return Build(io_statement, in_parameters);
        }

        RunParameters m_parameters;

    protected:
        explicit CatalogTask(StatementT& in_statement) :
            StatementTask<CatalogTask, StatementT>(in_statement),
            m_parameters()
        {
        }

        // The list, reserved at its final size, to the connection; its
        // result is the call's.
        static SQLRETURN Build(StatementT& io_statement, const RunParameters& in_parameters)
        {
            std::vector<Support::Variant> arguments;
            arguments.reserve(TRAITS.m_argumentCount);
            for (size_t i = 0; i < TRAITS.m_argumentCount; ++i)
            {
                const CatalogArgumentPlace& place = TRAITS.m_arguments[i];
                switch (place.m_kind)
                {
                    case CATALOG_ARGUMENT_CATALOG:
                        AddCatalog(io_statement, in_parameters.m_cached.m_texts[place.m_index],
                                   arguments);
                        break;
                    case CATALOG_ARGUMENT_TEXT:
                        arguments.push_back(
                            Support::Variant(in_parameters.m_cached.m_texts[place.m_index]));
                        break;
                    case CATALOG_ARGUMENT_UINT16:
                        arguments.push_back(Support::Variant(
                            static_cast<vireo_uint16>(in_parameters.m_numbers[place.m_index])));
                        break;
                    case CATALOG_ARGUMENT_INT16:
                        arguments.push_back(Support::Variant(
                            static_cast<vireo_int16>(in_parameters.m_numbers[place.m_index])));
                        break;
                }
            }
            return io_statement.GetParentConnection()->ExecuteCatalogFunction(
                &io_statement, TRAITS.m_catalogId, arguments);
        }

    private:
        static void AddCatalog(StatementT& io_statement, const Support::vireo_wstring& in_catalog,
                               std::vector<Support::Variant>& io_arguments)
        {
            // The version matters only for a null catalog, and is read only
            // then.
            const bool isPattern = TRAITS.m_isNullCatalogPatternUnlessODBC2 &&
                                   in_catalog.IsNull() &&
                                   (SQL_OV_ODBC2 != Impl::GetApplicationODBCVersion(io_statement));
            CInterfaceUtilities::AddCatalogParameter(
                static_cast<RUR::RURMetadataTableID>(TRAITS.m_catalogId), io_statement, in_catalog,
                isPattern, io_arguments);
        }
    };

    // One form of a catalog function: its arguments as the export received
    // them, converted on the calling thread into the shared part, so that
    // an asynchronous run never reads the application's buffers.
    template <ODBCTaskKind KIND, bool WIDE, class StatementT = Statement>
    class CatalogFormTask : public CatalogTask<KIND, StatementT>
    {
        typedef CatalogTask<KIND, StatementT> Shared;

    public:
        typedef Shared CollectedTaskType;
        typedef typename std::conditional<WIDE, SQLWCHAR, SQLCHAR>::type CharType;

        // A name argument: the application's pointer and its length (in
        // bytes for ANSI text, in characters for wide text, or SQL_NTS).
        struct Text
        {
            CharType* m_text;
            SQLSMALLINT m_length;
        };

        struct TaskParameters
        {
            Text m_texts[Shared::TEXT_SLOTS];
            // The SQLUSMALLINT or SQLSMALLINT arguments, unchanged.
            vireo_int32 m_numbers[Shared::NUMBER_SLOTS];
        };

        // A text that cannot be converted throws here, before the task is
        // installed.
        CatalogFormTask(StatementT& in_statement, const TaskParameters& in_parameters) :
            Shared(in_statement)
        {
            Prepare(in_statement, in_parameters, this->m_parameters);
        }

        static SQLRETURN DoSynchronously(StatementT& io_statement,
                                         const TaskParameters& in_parameters)
        {
            typename Shared::RunParameters run;
            Prepare(io_statement, in_parameters, run);
            return Shared::Build(io_statement, run);
        }

        // ANSI text is decoded from in_encoding, wide text from the driver
        // manager's encoding, both with all of their length: a zero
        // character stays in the argument, as it does in ANSI text. A null
        // pointer gives the null text, length 0 the empty one; another
        // negative length than SQL_NTS throws HY090 "InvalidStrOrBuffLen".
        // A name is sent to the data source: text that is not text in its
        // encoding (bytes that are no character, an unpaired surrogate)
        // would go as other characters and throws HY000
        // "InputStringToUnicodeConvErr".
        static void CacheParameters(const TaskParameters& in_parameters,
                                    Support::EncodingType in_encoding,
                                    typename Shared::CachedParameters& out_cached)
        {
            Support::IODBCStringConverter& converter =
                *Support::Platform::GetPlatform()->GetODBCStringConverter();
            for (size_t i = 0; i < Shared::TRAITS.m_textCount; ++i)
            {
                const Text& text = in_parameters.m_texts[i];
                const unsigned char* const bytes =
                    reinterpret_cast<const unsigned char*>(text.m_text);
                const bool isText =
                    WIDE ? converter.ConvertSQLWCHARCharsToWString(bytes, text.m_length, false,
                                                                   out_cached.m_texts[i], true)
                         : converter.ConvertSQLCHARCharsToWString(bytes, in_encoding, text.m_length,
                                                                  false, out_cached.m_texts[i]);
                if (!isText)
                {
                    CInterfaceUtilities::ThrowConversionError();
                }
            }
        }

    private:
        static void Prepare(StatementT& in_statement, const TaskParameters& in_parameters,
                            typename Shared::RunParameters& out_run)
        {
            if (0 < Shared::TRAITS.m_textCount)
            {
                CacheParameters(in_parameters,
                                WIDE ? Support::vireo_wstring::GetAppCharEncoding()
                                     : GetSqlCCharEncodingOf(*in_statement.GetParentConnection()),
                                out_run.m_cached);
            }
            for (size_t i = 0; i < Shared::NUMBER_SLOTS; ++i)
            {
                out_run.m_numbers[i] = in_parameters.m_numbers[i];
            }
        }
    };

    // The task classes of the catalog functions. SQLGetTypeInfo has no text,
    // so both of its exports use one class.
    template <bool WIDE, class StatementT = Statement>
    using SQLTablesTask = CatalogFormTask<TASK_SQL_TABLES, WIDE, StatementT>;
    template <bool WIDE, class StatementT = Statement>
    using SQLTablePrivilegesTask = CatalogFormTask<TASK_SQL_TABLE_PRIVILEGES, WIDE, StatementT>;
    template <bool WIDE, class StatementT = Statement>
    using SQLColumnsTask = CatalogFormTask<TASK_SQL_COLUMNS, WIDE, StatementT>;
    template <bool WIDE, class StatementT = Statement>
    using SQLColumnPrivilegesTask = CatalogFormTask<TASK_SQL_COLUMN_PRIVILEGES, WIDE, StatementT>;
    template <bool WIDE, class StatementT = Statement>
    using SQLForeignKeysTask = CatalogFormTask<TASK_SQL_FOREIGN_KEYS, WIDE, StatementT>;
    template <bool WIDE, class StatementT = Statement>
    using SQLPrimaryKeysTask = CatalogFormTask<TASK_SQL_PRIMARY_KEYS, WIDE, StatementT>;
    template <bool WIDE, class StatementT = Statement>
    using SQLSpecialColumnsTask = CatalogFormTask<TASK_SQL_SPECIAL_COLUMNS, WIDE, StatementT>;
    template <bool WIDE, class StatementT = Statement>
    using SQLStatisticsTask = CatalogFormTask<TASK_SQL_STATISTICS, WIDE, StatementT>;
    template <bool WIDE, class StatementT = Statement>
    using SQLProceduresTask = CatalogFormTask<TASK_SQL_PROCEDURES, WIDE, StatementT>;
    template <bool WIDE, class StatementT = Statement>
    using SQLProcedureColumnsTask = CatalogFormTask<TASK_SQL_PROCEDURE_COLUMNS, WIDE, StatementT>;
    template <class StatementT = Statement>
    using SQLGetTypeInfoTask = CatalogFormTask<TASK_SQL_GET_TYPE_INFO, false, StatementT>;
}
}

#endif
