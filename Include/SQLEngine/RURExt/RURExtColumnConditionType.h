#ifndef VIREO_SQLENGINE_RUREXTCOLUMNCONDITIONTYPE_H
#define VIREO_SQLENGINE_RUREXTCOLUMNCONDITIONTYPE_H

namespace Vireo
{
namespace SQLEngine
{
    // The kinds of condition a seek may put on the key column after its
    // equality segments. Single bits, so that a data source can keep the
    // kinds it supports as a mask. The base type is fixed so that a kind
    // outside the four can be held, and refused, without undefined behaviour.
    enum RURExtColumnConditionType : int
    {
        // The key column is not NULL.
        RUREXT_COND_NOT_NULL = 1,
        // The key column lies between a minimum and a maximum.
        RUREXT_COND_RANGE = 2,
        // The key column equals one of a set of values.
        RUREXT_COND_IN_SET = 4,
        // The key column starts with a prefix.
        RUREXT_COND_PREFIX = 8
    };
}
}

#endif
