#ifndef VIREO_SQLENGINE_ETMODIFIEDROWSRESULT_H
#define VIREO_SQLENGINE_ETMODIFIEDROWSRESULT_H

#include "RUR/RURResults.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtResultSet;

    // The table reference of ETModifiedRowsResult, a base before the list so
    // that it is released only after the list has destroyed its row sets.
    struct ETModifiedRowsTableHolder
    {
        explicit ETModifiedRowsTableHolder(Support::SharedPtr<RURExtResultSet> in_table) : m_table(in_table)
        {
        }

        Support::SharedPtr<RURExtResultSet> m_table;
    };

    // The row sets of one execution of a modified-rows statement, each with
    // its parameter set. It holds the target table, so that the table
    // outlives the row sets its store returned.
    class ETModifiedRowsResult : private ETModifiedRowsTableHolder, public RUR::RURResults
    {
    public:
        // An empty list; a null table fails the assertion "!m_table.IsNull()".
        explicit ETModifiedRowsResult(Support::SharedPtr<RURExtResultSet> in_table);

        ~ETModifiedRowsResult() override;

    private:
        ETModifiedRowsResult(const ETModifiedRowsResult&) = delete;
        ETModifiedRowsResult& operator=(const ETModifiedRowsResult&) = delete;
    };
}
}

#endif
