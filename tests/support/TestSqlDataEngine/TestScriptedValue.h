#ifndef VIREO_TESTS_TESTSCRIPTEDVALUE_H
#define VIREO_TESTS_TESTSCRIPTEDVALUE_H

#include <cstring>
#include <string>
#include <vector>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

// The value-node tests' scripted operands: a value whose rows, calls and
// failures the test sets, and a relation that journals what is done to the
// operator it wraps.
namespace Vireo
{
namespace TestSqlEngine
{
    // A value node with one value per row (bytes, or NULL), the row chosen
    // by m_row. Character and binary requests are served from their offset
    // and maximum size exactly as RURTypeUtilities::OutputVarBinaryData
    // serves them; a fixed-size request takes the bytes whole, which must be
    // as long as its holder (std::logic_error). It counts its calls, keeps an
    // open state, and can fail one call. A visitor sees it through
    // DefaultVisit; it reports itself a literal unless the test names
    // another kind.
    class TestScriptedValue : public SQLEngine::ETValueExpr
    {
    public:
        explicit TestScriptedValue(const std::string& in_name = "value");

        ~TestScriptedValue() override;

        void AddRow(const std::string& in_bytes);
        void AddNullRow();
        template <typename T>
        void AddFixedRow(const T& in_value)
        {
            std::string bytes(sizeof(T), '\0');
            std::memcpy(&bytes[0], &in_value, sizeof(T));
            AddRow(bytes);
        }

        void AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor) override;
        SQLEngine::ETNodeType GetNodeType() const override;
        // The name.
        Support::vireo_wstring GetLogString() const override;

        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;
        bool RetrieveData(Support::DataRequest& io_request) override;

        // The references held on it.
        vireo_size_t RefCount() const
        {
            return m_refCount;
        }

        // The row the next retrievals read.
        size_t m_row = 0;
        SQLEngine::ETNodeType m_nodeType = SQLEngine::ET_NT_LITERAL;
        int m_opens = 0;
        int m_closes = 0;
        int m_resets = 0;
        int m_retrievals = 0;
        // When not 0: the call with this number (Open, Close, Reset and
        // RetrieveData counted together from 1) throws
        // std::runtime_error("<name> refused") and changes nothing.
        int m_throwOnCall = 0;
        // When set: "<name> Open", "<name> Close", "<name> Reset" and
        // "<name> RetrieveData" for each call that went through.
        std::vector<std::string>* m_journal = nullptr;

    private:
        // Counts the call; throws when it is the scripted one.
        void Enter(const char* in_call);

        struct Row
        {
            bool m_isNull;
            std::string m_bytes;
        };

        std::string m_name;
        std::vector<Row> m_rows;
        bool m_isOpen = false;
        int m_calls = 0;
    };

    // A relational operator around another that it owns, passing every call
    // through and journaling "Open", "Close", "Reset" and "Move" (with the
    // answer, "Move true"), counting them and keeping the last open context.
    // Its columns are those of the wrapped operator.
    class TestJournaledRelation : public SQLEngine::ETRelationalExpr
    {
    public:
        explicit TestJournaledRelation(Support::AutoPtr<SQLEngine::ETRelationalExpr> in_operator);

        ~TestJournaledRelation() override;

        void AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor) override;
        SQLEngine::ETNodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        vireo_uint32 GetChildCount() const override;
        SQLEngine::ETNode* GetChild(vireo_uint32 in_index) override;

        void Open(const Context& in_context) override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        RUR::IColumns* GetColumns() override;
        vireo_uint16 GetColumnCount() override;
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        bool IsOffsetSupported() override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;
        bool DoMove(const SQLEngine::ETMoveRequest& in_request) override;

        vireo_uint16 GetBookmarkSize() override;
        void GetBookmark(unsigned char* out_bookmark) override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        std::vector<std::string> m_journal;
        int m_opens = 0;
        int m_closes = 0;
        int m_moves = 0;
        Context m_lastContext;

    private:
        Support::AutoPtr<SQLEngine::ETRelationalExpr> m_operator;
    };
}
}

#endif
