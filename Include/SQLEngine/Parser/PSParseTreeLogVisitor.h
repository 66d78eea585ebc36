#ifndef VIREO_SQLENGINE_PSPARSETREELOGVISITOR_H
#define VIREO_SQLENGINE_PSPARSETREELOGVISITOR_H

#include <vector>

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSParseNode;
    class PSParseTreeLog;

    // Writes one line per visited node, indented by four blanks per level,
    // to a parse-tree log or to a string. Made for one dump: the level and
    // the saved levels carry over from one node to the next and are never
    // reset.
    class PSParseTreeLogVisitor : public IParseTreeVisitor
    {
    public:
        // Neither is owned.
        explicit PSParseTreeLogVisitor(PSParseTreeLog* in_log);
        explicit PSParseTreeLogVisitor(Support::vireo_wstring& out_string);

        ~PSParseTreeLogVisitor() override;

        // The tree under in_node in pre-order, with an explicit stack rather
        // than recursion. A null node fails the assertion "in_node"; a node
        // without a log line (a flag value no table assigns) ends the dump
        // with its error, the lines before it written.
        void Dump(PSParseNode* in_node);

        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
        void VisitNullParseNode(PSNullParseNode* in_node) override;
        void VisitFlagParseNode(PSFlagParseNode* in_node) override;
        void VisitIdentifierParseNode(PSIdentifierParseNode* in_node) override;
        void VisitParameterParseNode(PSParameterParseNode* in_node) override;
        void VisitLiteralParseNode(PSLiteralParseNode* in_node) override;
        void VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* in_node) override;
        void VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* in_node) override;
        void VisitScalarOrAggrFnParseNode(PSScalarOrAggrFnParseNode* in_node) override;

        // The node's line at the current level, then the level of the next
        // node: one deeper below a node with children; after a leaf, the
        // level saved for the next sibling.
        virtual void WriteLogString(PSParseNode* in_node);

        // The levels still saved for siblings to come; none after a whole
        // tree.
        size_t GetSavedLevelCount() const
        {
            return m_savedLevels.size();
        }

    private:
        PSParseTreeLogVisitor(const PSParseTreeLogVisitor&) = delete;
        PSParseTreeLogVisitor& operator=(const PSParseTreeLogVisitor&) = delete;

        PSParseTreeLog* m_log;
        Support::vireo_wstring* m_string;
        vireo_int16 m_level;
        std::vector<vireo_int16> m_savedLevels;
    };
}
}

#endif
