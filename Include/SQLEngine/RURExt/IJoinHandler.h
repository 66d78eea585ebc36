#ifndef VIREO_SQLENGINE_IJOINHANDLER_H
#define VIREO_SQLENGINE_IJOINHANDLER_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class RURExtResultSet;

    // Takes a join of two data-source tables through its condition, whole or
    // conjunct by conjunct (a cross join comes as an inner join on TRUE).
    // The optimizer offers the whole condition first; refused, it offers
    // the conjuncts left to right while CanHandleMoreClauses answers true,
    // then takes the result once and removes exactly the conjuncts taken.
    // The optimizer owns a handler for one offer.
    class IJoinHandler
    {
    public:
        virtual ~IJoinHandler();

        // Asked after every offered conjunct; false ends the offering.
        virtual bool CanHandleMoreClauses() = 0;

        // True when the data store applies the condition itself.
        virtual bool Passdown(AEBooleanExpr* in_condition) = 0;

        // The data-source table with every condition taken applied; null
        // when nothing was taken.
        virtual Support::SharedPtr<RURExtResultSet> TakeResult() = 0;

    protected:
        IJoinHandler();

    private:
        IJoinHandler(const IJoinHandler&) = delete;
        IJoinHandler& operator=(const IJoinHandler&) = delete;
    };
}
}

#endif
