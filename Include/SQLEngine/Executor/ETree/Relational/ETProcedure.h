#ifndef VIREO_SQLENGINE_ETPROCEDURE_H
#define VIREO_SQLENGINE_ETPROCEDURE_H

#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/Span.h"

namespace Vireo
{
namespace RUR
{
    class IResult;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ETValueList;
    class RURExtProcedure;

    // The relation over a data store's procedure: opening or resetting runs
    // the procedure with the call's current argument values, and the rows
    // are those of the procedure's current result, to which every move,
    // read and column question is passed.
    class ETProcedure : public ETRelationalExpr
    {
    public:
        // in_parameterMetadata has one entry per procedure parameter, in
        // order; it and the procedure stay the algebraic tree's. Owns
        // in_arguments from the call on. A null procedure or argument list:
        // SEInvalidArgumentException.
        ETProcedure(RURExtProcedure* in_procedure,
                    Support::Span<const Support::SqlTypeMetadata* const> in_parameterMetadata,
                    Support::AutoPtr<ETValueList> in_arguments,
                    bool in_callHasReturnValue);

        ~ETProcedure() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;

        // The arguments.
        vireo_uint32 GetChildCount() const override;
        ETNode* GetChild(vireo_uint32 in_index) override;

        // "ETProcedure: " and the procedure's qualified name.
        Support::vireo_wstring GetLogString() const override;

        // Keeps the current result.
        void Close() override;
        bool IsOpen() const override;

        // Runs the procedure again, open or not.
        void Reset() override;

        // Runs the procedure; nothing when open already.
        void Open(const Context& in_context) override;

        // Before the first run: SELogicErrorException.
        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        RUR::IColumns* GetColumns() override;
        vireo_uint16 GetColumnCount() override;
        bool GetDataNeeded(vireo_uint16 in_column) override;
        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;

        // Before the first run: SEInvalidOperationException.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;
        bool DoMove(const ETMoveRequest& in_request) override;

        // No bookmarks: GetBookmark raises SEInvalidOperationException.
        void GetBookmark(unsigned char* out_bookmark) override;
        vireo_uint16 GetBookmarkSize() override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        // Runs the procedure once and takes its current result.
        void Execute();

        ETValueList* GetArguments() const
        {
            return m_arguments.Get();
        }

        RURExtProcedure* GetProcedure() const
        {
            return m_procedure;
        }

        // Before the first run: SELogicErrorException.
        RUR::IResult* GetCurrentResult() const;

    private:
        RUR::IResult& CurrentResult(const char* in_operation) const;

        RURExtProcedure* m_procedure;
        Support::Span<const Support::SqlTypeMetadata* const> m_parameterMetadata;
        Support::AutoPtr<ETValueList> m_arguments;
        RUR::IResult* m_currentResult;
        bool m_isOpen;
        bool m_callHasReturnValue;
    };
}
}

#endif
