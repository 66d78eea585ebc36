#ifndef VIREO_SQLENGINE_PSPARSENODE_H
#define VIREO_SQLENGINE_PSPARSENODE_H

#include "SQLEngine/Parser/PSParseNodeTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class IParseTreeVisitor;
    class PSNodeIterator;
    class PSNonTerminalParseNode;

    // A node of a parse tree. Inner nodes are PSNonTerminalParseNode; every
    // other kind is a leaf, whose child operations raise instead of answering
    // nothing. A node never owns its children: the statement's node
    // collection (the builder's, then PSRootParseNode's) owns every node.
    //
    // Errors: SEInvalidArgumentException and SEInvalidOperationException
    // (with the operation's name), as each operation says; a failed child
    // operation leaves the node unchanged.
    class PSParseNode
    {
    public:
        virtual ~PSParseNode();

        virtual PSDataType GetDataType() const = 0;

        virtual void AcceptVisitor(IParseTreeVisitor& in_visitor) = 0;

        // Leaves: invalid operation.
        virtual void AddChild(PSParseNode* in_child);

        // Appends in_source's children that are not null nodes and returns
        // this node. Leaves: invalid operation.
        virtual PSParseNode* AddChildren(PSParseNode* in_source);

        virtual vireo_uint32 GetChildCount() const;

        // Leaves: invalid argument.
        virtual PSParseNode* GetChild(vireo_uint32 in_index);

        // Replaces a child; the replaced node is neither destroyed nor handed
        // over. Leaves: invalid operation.
        virtual void SetChild(vireo_uint32 in_index, PSParseNode* in_child);

        // Removes and returns a child; later children move down by one.
        // Leaves: invalid operation.
        virtual PSParseNode* TakeChild(vireo_uint32 in_index);

        // Each raises invalid operation on a kind that has no such value.
        virtual PSFlagValue GetFlagValue() const;
        virtual PSIntervalDataType GetIntervalDataType() const;
        virtual PSLiteralType GetLiteralType() const;

        // The node's line of the parse-tree log; empty for the base.
        virtual Support::vireo_wstring GetLogString() const;

        virtual PSNonTerminalType GetNonTerminalType() const;

        // The node's text: the name, the literal or the SQL text of its kind.
        virtual const Support::vireo_wstring& ToString() const;

        virtual void SetString(const Support::vireo_wstring& in_string);

        virtual PSNonTerminalParseNode* GetAsNonTerminalParseNode();

        // A deep copy that nobody owns yet (destroy it with DestroyNTParseNode
        // or hand its nodes to a collection).
        virtual PSParseNode* Clone() const = 0;

        virtual bool IsQuoted() const;

        // The node's own children, from the first.
        PSNodeIterator GetChildren();

    protected:
        // The text starts as the shared empty string.
        PSParseNode();

        PSParseNode(const PSParseNode& in_other);

        Support::vireo_wstring m_string;

    private:
        PSParseNode& operator=(const PSParseNode&) = delete;
    };
}
}

#endif
