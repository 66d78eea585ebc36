#ifndef VIREO_SQLENGINE_AEDEMORGANSPROCESSOR_H
#define VIREO_SQLENGINE_AEDEMORGANSPROCESSOR_H

namespace Vireo
{
namespace SQLEngine
{
    class AENode;
    class RURExtDataEngineContext;

    // Removes the negations of a tree: double NOTs cancel, every other NOT
    // moves through AND and OR by De Morgan's laws until it stands on a
    // predicate, where a comparison absorbs it by taking the opposite
    // operator. A comparison made in an approximate numeric type keeps its
    // NOT (the opposite operator would change the answer for NaN), as do the
    // other predicates.
    class AEDeMorgansProcessor
    {
    public:
        // Rewrites the tree below io_node in place; every NOT in it must have
        // a parent. A non-boolean node in a negated position raises
        // SEInvalidArgumentException. The context is not consulted.
        static void apply(RURExtDataEngineContext& in_context, AENode* io_node);

    private:
        AEDeMorgansProcessor() = delete;
    };
}
}

#endif
