/*
 * Wires a plain INSERT from a source relation into the executor tree. The constructor gives its
 * parts to MakeInsertParams, which packs them into one parameter object for the
 * ETDMLStatementWrapper base. The insert work itself belongs to ETDoInsert; this class adds its
 * identity for visitors and logs and a way to reach the insert columns.
 */
#include "SQLEngine/Executor/ETree/Statement/ETInsert.h"

#include "RUR/IColumns.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Runs while the base class is being initialised, when members of ETInsert cannot be used
        // yet, so it is a free function. The AutoPtr parameters come by value: the caller has
        // given up each part before the body starts.
        ETDoInsert::Params MakeInsertParams(AutoPtr<ETTable> in_table, AutoPtr<RUR::IColumns> in_tableColumns,
                                      AutoPtr<ETValueList> in_insertColumns, AutoPtr<ETRelationalExpr> in_source,
                                      AutoPtr<ETMemoryManager> in_memoryManager,
                                      const std::atomic<bool>& in_isCanceled, bool in_checksFirst)
        {
            // The cancel flag goes in at construction, unlike the parts assigned below. It travels
            // by reference because a std::atomic cannot be copied.
            ETDoInsert::Params params(in_isCanceled);
            params.m_table = std::move(in_table);
            params.m_tableColumns = std::move(in_tableColumns);
            params.m_insertColumns = std::move(in_insertColumns);
            params.m_source = std::move(in_source);
            params.m_memoryManager = std::move(in_memoryManager);
            // Fixed for the plain insert, whereas ETInsertModifiedRows takes the setting from its
            // caller.
            params.m_coalesceParameterSets = true;
            params.m_checksFirst = in_checksFirst;
            return params;
        }
    }

    ETInsert::ETInsert(AutoPtr<ETTable> in_table, AutoPtr<RUR::IColumns> in_tableColumns,
                       AutoPtr<ETValueList> in_insertColumns, AutoPtr<ETRelationalExpr> in_source,
                       AutoPtr<ETMemoryManager> in_memoryManager, const std::atomic<bool>& in_isCanceled,
                       bool in_checksFirst) :
        ETDMLStatementWrapper<SQLEngine::ETDoInsert>(
            MakeInsertParams(std::move(in_table), std::move(in_tableColumns), std::move(in_insertColumns),
                             std::move(in_source), std::move(in_memoryManager), in_isCanceled,
                             in_checksFirst))
    {
    }

    ETInsert::~ETInsert()
    {
    }

    void ETInsert::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitInsert(this);
    }

    ETNodeType ETInsert::GetNodeType() const
    {
        return ET_NT_INSERT;
    }

    vireo_wstring ETInsert::GetLogString() const
    {
        return vireo_wstring(L"ETInsert");
    }

    ETValueList* ETInsert::GetInsertColumns() const
    {
        // The list was moved into the parameters at construction, so it is reached through the
        // operation. The caller gets a borrowed pointer.
        return GetOperation().GetInsertColumns();
    }
}
}
