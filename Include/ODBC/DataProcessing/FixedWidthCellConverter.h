#ifndef VIREO_ODBC_FIXEDWIDTHCELLCONVERTER_H
#define VIREO_ODBC_FIXEDWIDTHCELLCONVERTER_H

#include <sql.h>

#include "ODBC/DataProcessing/OutputDataConverter.h"
#include "RUR/IResult.h"
#include "Support/AutoPtr.h"
#include "Support/ISqlToCConverter.h"
#include "Support/SqlData.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
    class IResult;
}

namespace Support
{
    class SqlCData;
}

namespace ODBC
{
    class DiagManager;

    // The cursor's converter for one result cell that is read whole: the
    // cell's value, the target buffer and the single-value converter between
    // them. The converter takes its capacity from the target on each call,
    // so a new buffer length needs no rebuild; a new C type does.
    class FixedWidthCellConverter
    {
    public:
        // in_column is 0-based; the result must outlive the converter.
        FixedWidthCellConverter(RUR::IConnection& in_connection, RUR::IResult* in_result, DiagManager* in_diagMgr,
                                vireo_uint16 in_column);

        ~FixedWidthCellConverter();

        // Not owned. Builds the single-value converter for the target's C
        // type; InvalidTypeConversionException for a pair without one.
        void SetTarget(Support::SqlCData* in_target);

        // Forgets the target and its converter.
        void Clear();

        bool HasConverter() const { return !m_converter.IsNull(); }

        Support::SqlCData* GetTarget() const { return m_target; }

        // The C type the converter was built for.
        vireo_int16 GetCType() const { return m_cType; }

        // A warning is posted with the row and column (OUTPUT_WARNED); an
        // error is thrown.
        // The length is SQL_NO_TOTAL when the store could not tell the whole
        // length; the indicator is SQL_NULL_DATA for NULL and 0 otherwise
        // when it is not also the length.
        OutputConversionOutcome ConvertFixedWidthType(SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr,
                                                      vireo_int32 in_row);

    private:
        FixedWidthCellConverter(const FixedWidthCellConverter&) = delete;
        FixedWidthCellConverter& operator=(const FixedWidthCellConverter&) = delete;

        // The cell converted from its text where the result and the converter
        // allow it, NULL included; false when the value must be retrieved.
        // out_result as Convert returns it.
        bool ConvertText(Support::ConversionResult*& out_result);

        // The conversion's result checked (and deleted): an error is thrown,
        // a warning posted; then Deliver.
        OutputConversionOutcome Report(Support::ConversionResult* in_result, bool in_cut, SQLLEN* in_lengthPtr,
                                       SQLLEN* in_indicatorPtr, vireo_int32 in_row);

        // The length and indicator of the converted target.
        OutputConversionOutcome Deliver(bool in_cut, SQLLEN* in_lengthPtr, SQLLEN* in_indicatorPtr,
                                        bool in_warned) const;

        RUR::IResult* m_result;
        Support::AutoPtr<Support::SqlData> m_cell;
        Support::SqlCData* m_target;
        DiagManager* m_diagMgr;
        Support::AutoPtr<Support::ISqlToCConverter> m_converter;
        vireo_uint16 m_column;
        vireo_int16 m_cType;
        RUR::IConnection& m_connection;
        // The result's row of cell texts, once it has given the column's.
        const RUR::IResult::RowCellTexts* m_rowTexts;
        // Until the result says otherwise, it may hold the column as text.
        bool m_resultHasText;
        // The converter takes text and the result may have it: the cell's
        // text is converted without parsing it into a value and formatting
        // that back, wherever the two agree.
        bool m_offerText;
    };
}
}

#endif
