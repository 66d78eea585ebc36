/*
 * Wires an insert that needs nothing but a target table into the executor tree.
 * MakeInsertDefaultsParams turns the table into the parameters of ETDoInsertDefaults, which go to
 * the base wrapper; no columns, source or memory manager are involved, and the rest of the class
 * identifies the node.
 */
#include "SQLEngine/Executor/ETree/Statement/ETInsertDefaults.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        ETDoInsertDefaults::Params MakeInsertDefaultsParams(AutoPtr<ETTable> in_table)
        {
            ETDoInsertDefaults::Params params;
            params.m_table = std::move(in_table);
            // Not open to the caller here; ETInsertDefaultsModifiedRows takes this setting as an
            // argument.
            params.m_coalesceParameterSets = true;
            return params;
        }
    }

    ETInsertDefaults::ETInsertDefaults(AutoPtr<ETTable> in_table) :
        ETDMLStatementWrapper<SQLEngine::ETDoInsertDefaults>(MakeInsertDefaultsParams(std::move(in_table)))
    {
    }

    ETInsertDefaults::~ETInsertDefaults()
    {
    }

    void ETInsertDefaults::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitInsertDefaults(this);
    }

    ETNodeType ETInsertDefaults::GetNodeType() const
    {
        return ET_NT_INSERT_DEFAULTS;
    }

    vireo_wstring ETInsertDefaults::GetLogString() const
    {
        return vireo_wstring(L"ETInsertDefaults");
    }
}
}
