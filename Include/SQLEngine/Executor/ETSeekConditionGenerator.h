#ifndef VIREO_SQLENGINE_ETSEEKCONDITIONGENERATOR_H
#define VIREO_SQLENGINE_ETSEEKCONDITIONGENERATOR_H

#include <vector>

#include "SQLEngine/Executor/ETree/ETNode.h"
#include "SQLEngine/RURExt/RURExtSeekCondition.h"
#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETSeekConditionDataSource;
    class ETValueExpr;
    class IUseableIndexMetadata;
    class RURExtColumnCondition;

    enum ETSeekConditionStatus
    {
        // The condition differs from the previous one: seek again.
        ET_SEEK_CONDITION_CHANGED = 0,
        // The same condition as before: a rewind will do.
        ET_SEEK_CONDITION_UNCHANGED = 1,
        // A value makes every row fail: no seek, no rows.
        ET_SEEK_CONDITION_NO_MATCH = 2
    };

    // Rebuilds an index's seek condition before each seek from the current
    // values of its sources: one per equality segment (a null entry keeps
    // the NULL key), then a subclass's last-column condition. The segments
    // refer to the sources' bytes, which stay put until the next
    // generation.
    class ETSeekConditionGenerator : public ETNode
    {
    public:
        // Takes the sources and the condition (may be null).
        ETSeekConditionGenerator(const IUseableIndexMetadata& in_metadata,
                                 Support::AutoVector<ETSeekConditionDataSource>& io_equalitySources,
                                 Support::AutoPtr<RURExtColumnCondition> in_lastColumnCondition);

        ~ETSeekConditionGenerator() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        // A larger index raises SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        Support::vireo_wstring GetLogString() const override;

        void Open();

        void Close();

        void Reset();

        // Null entries included.
        vireo_uint16 GetDataSourceCount() const;

        ETSeekConditionStatus GenerateSeekCondition();

        // Before a successful generation, or after one that gave no match:
        // SEInvalidOperationException ("GetGeneratedSeekCondition").
        const RURExtSeekCondition& GetGeneratedSeekCondition() const;

    protected:
        // Refreshes the last-column condition from the subclass's sources;
        // the base has none and answers unchanged.
        virtual ETSeekConditionStatus UpdateLastColumnConditionData();

        void AddChild(ETValueExpr* in_child);

        RURExtSeekCondition m_seekCondition;

    private:
        std::vector<ETValueExpr*> m_children;
        bool m_isGenerated;
        Support::AutoVector<ETSeekConditionDataSource> m_dataSources;
    };
}
}

#endif
