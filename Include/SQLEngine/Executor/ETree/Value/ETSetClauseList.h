#ifndef VIREO_SQLENGINE_ETSETCLAUSELIST_H
#define VIREO_SQLENGINE_ETSETCLAUSELIST_H

#include "SQLEngine/Executor/ETree/ETNodeListT.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClause.h"

namespace Vireo
{
namespace SQLEngine
{
    // The SET clauses of an UPDATE in statement order. Single owner
    // (AutoPtr). A clause index not below the count fails the assertion
    // "in_index < m_nodes.size()".
    class ETSetClauseList : public ETNodeListT<ETNode, ETSetClause>
    {
    public:
        ETSetClauseList();

        ~ETSetClauseList() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        // Every clause, in order.
        void Open();
        void Close();

        bool IsOpen(vireo_int16 in_index) const;

        // Clause in_index's value; true when more of it remains.
        bool RetrieveData(vireo_uint16 in_index, Support::DataRequest& io_request)
        {
            return GetNode(in_index).RetrieveData(io_request);
        }

        vireo_uint16 GetColumnIndex(vireo_uint16 in_index) const
        {
            return GetNode(in_index).GetColumnIndex();
        }
    };
}
}

#endif
