#ifndef VIREO_SQLENGINE_RUREXTPROCEDURECOLUMNSMETADATASOURCE_H
#define VIREO_SQLENGINE_RUREXTPROCEDURECOLUMNSMETADATASOURCE_H

#include <cstddef>
#include <map>
#include <vector>

#include "RUR/RURMetadataRestrictionGenerator.h"
#include "SQLEngine/RURExt/Metadata/RURExtPartiallyFilteredMetadataSource.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class IResult;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class RURExtMetadataHelper;
    class RURExtParameterMetadata;
    class RURExtProcedure;
    class RURExtSqlDataEngine;

    // The engine's default source of the procedure-columns catalog: for
    // each procedure the helper names that passes, its parameters in list
    // order, then the columns of each of its result sets that has columns.
    // TYPE_NAME comes from the data engine's own type information, read once
    // at construction (the first name of a code wins). Kept apart from the
    // columns source on purpose: integers have NULL DECIMAL_DIGITS and
    // NUM_PREC_RADIX here, and UNSIGNED_ATTRIBUTE follows the metadata's own
    // numeric flags.
    class RURExtProcedureColumnsMetadataSource : public RURExtPartiallyFilteredMetadataSource
    {
    public:
        // A null helper raises SEInvalidArgumentException. Reading the type
        // information runs a nested catalog result on the same engine; any
        // error of it passes on after the result is closed and deleted.
        RURExtProcedureColumnsMetadataSource(const RUR::RURRestrictionMap& in_restrictions,
                                             Support::AutoPtr<RURExtMetadataHelper> in_helper,
                                             RURExtSqlDataEngine* in_dataEngine);

        ~RURExtProcedureColumnsMetadataSource() override;

        // Releases the current procedure.
        void CloseCursor() override;

        // An unanswered tag raises BadColumnException "InvalidColumnNum".
        bool GetMetadata(RUR::RUROutputMetadataColumnTag in_tag, Support::SqlData* io_data, vireo_int32 in_offset,
                         vireo_int32 in_maxSize) override;

        // Only RUR_DIR_NEXT. A procedure the helper names but OpenProcedure
        // does not find is an assertion failure.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;

        // The search-pattern escape and the identifier quote of the nested
        // type-information call; the IS_NULLABLE texts.
        static const Support::vireo_wstring s_escape;
        static const Support::vireo_wstring s_identifierQuote;
        static const Support::vireo_wstring s_yes;
        static const Support::vireo_wstring s_no;

    private:
        RURExtProcedureColumnsMetadataSource(const RURExtProcedureColumnsMetadataSource&) = delete;
        RURExtProcedureColumnsMetadataSource& operator=(const RURExtProcedureColumnsMetadataSource&) = delete;

        void InitializeTypeNames();
        void ReadTypeNames(RUR::IResult& io_typeInfo);
        bool GetNextProcedure();
        bool GetCurrentColumn();
        bool GetCurrentParameterColumn();
        bool GetCurrentResultSetColumn();

        // The current parameter; only while listing parameters.
        RURExtParameterMetadata* CurrentParameter() const;

        // 1, 0 or 2 by the nullability, 0 for the return value.
        vireo_int16 CurrentNullability() const;

        Support::vireo_wstring TypeNameOf(vireo_int16 in_sqlType) const;

        RURExtSqlDataEngine* m_dataEngine;
        std::map<vireo_int16, Support::vireo_wstring> m_typeNames;
        Support::SharedPtr<RURExtProcedure> m_currentProcedure;
        // The current procedure's, borrowed while listing its parameters.
        const std::vector<RURExtParameterMetadata*>* m_parameters;
        std::size_t m_currentParameter;
        RUR::IResult* m_currentResult;
        RUR::IColumns* m_columns;
        vireo_uint16 m_currentResultColumn;
        bool m_isStarted;
        bool m_inParameters;
        bool m_hasReturnValue;
        bool m_parametersBegun;
        bool m_resultsBegun;
    };
}
}

#endif
