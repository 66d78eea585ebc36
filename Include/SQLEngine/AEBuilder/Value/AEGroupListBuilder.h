#ifndef VIREO_SQLENGINE_AEGROUPLISTBUILDER_H
#define VIREO_SQLENGINE_AEGROUPLISTBUILDER_H

#include <map>
#include <vector>

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds a GROUP BY list into the grouping list of a query
    // specification: each grouping expression registered with the scope, a
    // positional reference replaced by a fresh build of the select item it
    // names, and the map from grouping positions to those select positions.
    class AEGroupListBuilder : public AEBuilderBaseT<AEValueList, Support::AutoPtr<AEValueList>>
    {
    public:
        // in_selectList (the select list's parse node) must outlive the
        // builder.
        AEGroupListBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope, PSNonTerminalParseNode* in_selectList);

        ~AEGroupListBuilder() override;

        // Grouping-list position to select-list position, for the items
        // written as positions; valid after Build.
        const std::map<unsigned, unsigned>& GetGroupingListOrdinalReferenceMap() const
        {
            return m_ordinalReferenceMap;
        }

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        bool PreProcessSelectList(PSNonTerminalParseNode* in_selectList);
        static bool ProcessColumnNumber(AEValueExpr* in_expr, vireo_uint16& out_position);

        std::vector<PSParseNode*> m_selectItems;
        bool m_hasStar;
        std::map<unsigned, unsigned> m_ordinalReferenceMap;
    };
}
}

#endif
