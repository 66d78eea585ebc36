#ifndef VIREO_SQLENGINE_IEXECUTIONCACHE_H
#define VIREO_SQLENGINE_IEXECUTIONCACHE_H

namespace Vireo
{
namespace SQLEngine
{
    // What an operator keeps for one execution of its statement so as not to
    // compute it again: the rows or the value of a sub-query that reads no
    // outer value, what a correlated sub-query gave for outer values met
    // before. The statement's memory manager forgets it as each execution
    // begins and ends, so that the next one, which may bind other parameters
    // and read changed tables, computes it afresh.
    class IExecutionCache
    {
    public:
        virtual ~IExecutionCache();

        // Drops what is kept and gives its memory back; the tree may be
        // open or closed.
        virtual void ForgetExecution() = 0;
    };
}
}

#endif
