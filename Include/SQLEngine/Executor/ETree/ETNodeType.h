#ifndef VIREO_SQLENGINE_ETNODETYPE_H
#define VIREO_SQLENGINE_ETNODETYPE_H

namespace Vireo
{
namespace SQLEngine
{
    // The kinds of execution-tree nodes that the algebraic tree and the data
    // store's parameter values tell apart.
    enum ETNodeType
    {
        ET_NT_CONVERT = 20,
        ET_NT_PARAMETER = 33,
        ET_NT_CONDITIONED_JOIN = 50,
        ET_NT_CROSS_JOIN = 52,
        ET_NT_FULL_OUTER_JOIN = 55,
        ET_NT_INNER_JOIN = 62,
        ET_NT_LEFT_OUTER_JOIN = 64,
        ET_NT_RIGHT_OUTER_JOIN = 68
    };
}
}

#endif
