#ifndef VIREO_SQLENGINE_ETRELATIONALCONVERT_H
#define VIREO_SQLENGINE_ETRELATIONALCONVERT_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/ETUnaryRelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"
#include "Support/Span.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace Support
{
    class ISqlToSqlConverter;
    class IWarningListener;
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // Its operand's rows with chosen columns converted, as they are read,
    // into the type of the caller's request. A converted column is read from
    // the operand in its own type into the node's request and converted in
    // the part the caller asked for (a long text whose encoding changes is
    // converted whole at its first part, and its parts are cut from that
    // value); the converter chosen on a column's first
    // read is kept, so every later read of it must ask in the same type.
    // Results of the conversions go to the warning listener (a warning is
    // posted, an error raised) as of column 0 and row 0.
    class ETRelationalConvert : public ETUnaryRelationalExpr
    {
    public:
        // One entry per column in column order: the type the operand
        // delivers a converted column in, or null for a column passed
        // through. A null operand raises SEInvalidArgumentException, an empty
        // span fails the assertion. The listener is not owned; without a
        // connection the process-wide converter factory is used.
        ETRelationalConvert(Support::Span<const Support::SqlTypeMetadata* const> in_metadata,
                            Support::AutoPtr<ETRelationalExpr> in_operand,
                            Support::IWarningListener* in_warningListener, RUR::IConnection* in_connection);

        ~ETRelationalConvert() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        // "ETRelationalConvert".
        Support::vireo_wstring GetLogString() const override;

        void Open(const Context& in_context) override;
        bool IsOpen() const override;
        void Close() override;
        void Reset() override;
        bool DoMove(const ETMoveRequest& in_request) override;
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        bool IsOffsetSupported() override;

        // The operand's columns: the conversion does not change them.
        RUR::IColumns* GetColumns() override;
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        // The number of entries.
        vireo_uint16 GetColumnCount() override;

        // An index beyond the entries raises SEInvalidArgumentException.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // False.
        bool MarkCell(vireo_uint16 in_column) override;

        // Its row is its input's current row.
        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

    private:
        Support::ISqlToSqlConverter& ConverterFor(vireo_uint16 in_column, Support::SqlData& in_target);

        // Converts with the column's converter; its results go to the listener.
        void Convert(vireo_uint16 in_column, Support::SqlData& io_source, Support::SqlData& io_target);

        // Whether a value is converted whole and handed out in parts: a long
        // text whose encoding changes, where no part of the target's ends
        // at a known place of the source's.
        static bool IsReadWhole(const Support::SqlTypeMetadata& in_source, const Support::SqlTypeMetadata& in_target);

        // The part of the whole converted value the request asks for; its
        // first part reads and converts the whole value.
        bool RetrieveConvertedPart(vireo_uint16 in_column, Support::DataRequest& io_request);

        Support::AutoVector<Support::DataRequest> m_sourceRequests;
        // Per column read whole: the converted value, kept between its parts.
        std::vector<Support::AutoPtr<Support::DataRequest>> m_wholeValues;
        Support::AutoVector<Support::ISqlToSqlConverter> m_converters;
        Support::IWarningListener* m_warningListener;
        RUR::IConnection* m_connection;
    };
}
}

#endif
