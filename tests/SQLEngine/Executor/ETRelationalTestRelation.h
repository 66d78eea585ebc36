#ifndef VIREO_TESTS_ETRELATIONALTESTRELATION_H
#define VIREO_TESTS_ETRELATIONALTESTRELATION_H

#include <functional>
#include <vector>

#include "RUR/IColumns.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/DataRequest.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

namespace EngineTestHelpers
{
    // The process-wide factories that requests take their holders from: the
    // engine installs the type factory, the data factory is lent for the
    // scope.
    class ETDataFactories
    {
    public:
        ETDataFactories() :
            m_saved(Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance)
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = &m_dataFactory;
        }

        ~ETDataFactories()
        {
            Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataFactory>::s_instance = m_saved;
        }

    private:
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        Vireo::Support::SqlDataFactory m_dataFactory;
        Vireo::Support::SqlDataFactory* m_saved;
    };

    // A relational expression whose moves and values the test scripts. Its
    // children are borrowed; it logs as its name and is visited as any node.
    class ETRelationalTestRelation : public Vireo::SQLEngine::ETRelationalExpr
    {
    public:
        typedef std::function<bool(const Vireo::SQLEngine::ETMoveRequest&)> MoveScript;
        typedef std::function<bool(vireo_uint16, Vireo::Support::DataRequest&)> RetrieveScript;

        explicit ETRelationalTestRelation(const wchar_t* in_name = L"R",
                                          Vireo::SQLEngine::ETNodeType in_type = Vireo::SQLEngine::ET_NT_TABLE) :
            m_name(in_name), m_type(in_type), m_columns(nullptr), m_isOpen(false), m_moves(0)
        {
        }

        void AddChild(Vireo::SQLEngine::ETNode* in_child)
        {
            m_children.push_back(in_child);
        }

        void SetColumns(Vireo::RUR::IColumns* in_columns)
        {
            m_columns = in_columns;
        }

        void AcceptVisitor(Vireo::SQLEngine::ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }

        Vireo::SQLEngine::ETNodeType GetNodeType() const override
        {
            return m_type;
        }

        vireo_uint32 GetChildCount() const override
        {
            return static_cast<vireo_uint32>(m_children.size());
        }

        Vireo::SQLEngine::ETNode* GetChild(vireo_uint32 in_index) override
        {
            return m_children.at(in_index);
        }

        Vireo::Support::vireo_wstring GetLogString() const override
        {
            return Vireo::Support::vireo_wstring(m_name);
        }

        void Open(const Context&) override
        {
            m_isOpen = true;
        }

        void Close() override
        {
            m_isOpen = false;
        }

        bool IsOpen() const override
        {
            return m_isOpen;
        }

        void Reset() override
        {
        }

        Vireo::RUR::IColumn* GetColumn(vireo_uint16 in_column) override
        {
            return m_columns->GetColumn(in_column);
        }

        Vireo::RUR::IColumns* GetColumns() override
        {
            return m_columns;
        }

        vireo_uint16 GetColumnCount() override
        {
            return m_columns->GetColumnCount();
        }

        bool GetRowCount(vireo_uint64&) override
        {
            return false;
        }

        bool IsOffsetSupported() override
        {
            return false;
        }

        bool RetrieveData(vireo_uint16 in_column, Vireo::Support::DataRequest& io_request) override
        {
            return m_retrieve(in_column, io_request);
        }

        bool MarkCell(vireo_uint16) override
        {
            return false;
        }

        void DisableCacheSelectivelyInSubtree() override
        {
            ++m_disables;
            ETRelationalExpr::DisableCacheSelectivelyInSubtree();
        }

        bool DoMove(const Vireo::SQLEngine::ETMoveRequest& in_request) override
        {
            ++m_moves;
            return m_move ? m_move(in_request) : false;
        }

        vireo_uint16 GetBookmarkSize() override
        {
            return m_bookmarkSize;
        }

        void GetBookmark(unsigned char*) override
        {
        }

        bool GotoBookmark(const unsigned char*) override
        {
            return false;
        }

        MoveScript m_move;
        RetrieveScript m_retrieve;

        int GetMoveCount() const
        {
            return m_moves;
        }

        int m_disables = 0;
        vireo_uint16 m_bookmarkSize = 0;

    private:
        const wchar_t* m_name;
        Vireo::SQLEngine::ETNodeType m_type;
        Vireo::RUR::IColumns* m_columns;
        std::vector<Vireo::SQLEngine::ETNode*> m_children;
        bool m_isOpen;
        int m_moves;
    };
}

#endif
