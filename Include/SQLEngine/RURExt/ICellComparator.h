#ifndef VIREO_SQLENGINE_ICELLCOMPARATOR_H
#define VIREO_SQLENGINE_ICELLCOMPARATOR_H

namespace Vireo
{
namespace SQLEngine
{
    // A data store's ordering of the values of one of its types, in place of
    // the engine's own comparator for the type; the execution tree that
    // compares cells declares the comparison.
    class ICellComparator
    {
    public:
        virtual ~ICellComparator();
    };
}
}

#endif
