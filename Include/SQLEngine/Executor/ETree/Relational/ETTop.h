#ifndef VIREO_SQLENGINE_ETTOP_H
#define VIREO_SQLENGINE_ETTOP_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnaryRelationalExpr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace RUR
{
    class IStatement;
}

namespace SQLEngine
{
    // TOP n, TOP n PERCENT and top with skip: the input's rows skip + 1 to
    // skip + top, in the input's numbering (moves, offsets and bookmarks).
    // The input is told the row limit top + skip.
    class ETTop : public ETUnaryRelationalExpr
    {
    public:
        // A null input or top value raises SEInvalidArgumentException.
        ETTop(RUR::IStatement& in_statement, Support::AutoPtr<ETRelationalExpr> in_operand,
              Support::SharedPtr<ETValueExpr> in_topValue, bool in_isPercent);

        // A null input, top value or skip value (in that order) raises
        // SEInvalidArgumentException.
        ETTop(RUR::IStatement& in_statement, Support::AutoPtr<ETRelationalExpr> in_operand,
              Support::SharedPtr<ETValueExpr> in_skipValue, Support::SharedPtr<ETValueExpr> in_topValue);

        ~ETTop() override;

        ETValueExpr* GetTopValueExpr() const
        {
            return m_topValue.Get();
        }

        RUR::IStatement& GetStatement() const
        {
            return m_statement;
        }

        // Null without a skip.
        ETValueExpr* GetSkipValueExpr() const
        {
            return m_skipValue.Get();
        }

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETTop".
        Support::vireo_wstring GetLogString() const override;

        // Reads the counts and opens the input with the row limit. A NULL,
        // negative or unreadable count raises "InvalidValueForTopN"; a NULL,
        // NaN or out-of-range percentage "InvalidValueForTopPercent"; a
        // percentage over an input whose count stays unknown, even once
        // opened, "TopPercentCantComputeRowCount". On failure the values
        // (and an input opened to count it) are closed again.
        void Open(const Context& in_context) override;

        bool IsOpen() const override;

        void Close() override;

        // The counts stay those of the last Open.
        void Reset() override;

        // The last direction and unknown codes raise
        // SEInvalidArgumentException.
        bool DoMove(const ETMoveRequest& in_request) override;

        // Its row is its input's current row.
        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

        RUR::IColumns* GetColumns() override;
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        vireo_uint16 GetColumnCount() override;

        // False before the first Open and when the input does not know.
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;
        bool MarkCell(vireo_uint16 in_column) override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

    private:
        void ReadCounts(const Context& in_context);
        vireo_uint64 ReadCount(ETValueExpr& io_value);
        void ReadPercentage();
        vireo_uint64 ComputePercentageRowCount(const Context& in_context);
        bool MoveFirst(const ETMoveRequest& in_request);
        bool MoveNext(const ETMoveRequest& in_request);
        bool MoveTo(const ETMoveRequest& in_request, vireo_uint64 in_position);
        void CloseValues();

        RUR::IStatement& m_statement;
        Support::SharedPtr<ETValueExpr> m_skipValue;
        Support::SharedPtr<ETValueExpr> m_topValue;
        // The input row the node stands on, from 1 (0: before the first).
        vireo_uint64 m_position;
        bool m_isPercent;
        vireo_uint64 m_skipCount;
        vireo_uint64 m_topCount;
        double m_percentage;
        bool m_hasBeenOpened;
        // The percent form opened the input to learn its count.
        bool m_inputOpenedForCount;
    };
}
}

#endif
