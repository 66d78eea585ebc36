#ifndef VIREO_SQLENGINE_AEOPERANDSLOT_H
#define VIREO_SQLENGINE_AEOPERANDSLOT_H

#include <type_traits>
#include <utility>

#include "SQLEngine/AETree/AENode.h"

namespace Vireo
{
namespace SQLEngine
{
    // The raises of the node shapes, out of line so that each shape instance
    // stays small; the shape passes its own file and line.
    [[noreturn]] void AERaiseInvalidArgument(const char* in_file, int in_line);
    [[noreturn]] void AERaiseInvalidOperation(const char* in_operation, const char* in_file,
                                              int in_line);

    // One operand of a node shape in its holder: Support::AutoPtr (single
    // owner), Support::SharedPtr (counted) or std::unique_ptr. An empty slot
    // is an operand taken out of the node.
    template <typename Operand, typename Holder>
    class AEOperandSlot
    {
    public:
        // The operand taken out of in_operand; null raises
        // SEInvalidArgumentException (the holder frees what it held).
        AEOperandSlot(Holder in_operand, const char* in_file, int in_line) :
            m_holder(std::move(in_operand))
        {
            if (nullptr == Get())
            {
                AERaiseInvalidArgument(in_file, in_line);
            }
        }

        // An empty slot, for an optional part.
        AEOperandSlot()
        {
        }

        // A deep copy of another slot's operand (none for none).
        explicit AEOperandSlot(const AEOperandSlot& in_other) :
            m_holder((nullptr == in_other.Get()) ? Holder()
                                                 : Holder(static_cast<Operand*>(in_other.Get()->Clone())))
        {
        }

        AEOperandSlot& operator=(const AEOperandSlot&) = delete;

        Operand* Get() const
        {
            return m_holder.operator->();
        }

        // Makes in_owner the operand's parent.
        void Attach(AENode* in_owner)
        {
            if (nullptr != Get())
            {
                Get()->SetParent(in_owner);
            }
        }

        // Empty: SEInvalidOperationException naming in_operation.
        Holder Take(const char* in_operation, const char* in_file, int in_line)
        {
            if (nullptr == Get())
            {
                AERaiseInvalidOperation(in_operation, in_file, in_line);
            }
            return Holder(std::move(m_holder));
        }

        // A null operand: SEInvalidArgumentException; an occupied slot:
        // SEInvalidOperationException naming in_operation.
        void Set(Holder in_operand, AENode* in_owner, const char* in_operation, const char* in_file,
                 int in_line)
        {
            if (nullptr == in_operand.operator->())
            {
                AERaiseInvalidArgument(in_file, in_line);
            }
            if (nullptr != Get())
            {
                AERaiseInvalidOperation(in_operation, in_file, in_line);
            }
            m_holder = std::move(in_operand);
            Attach(in_owner);
        }

        static void RequireOperand(const Holder& in_operand, const char* in_file, int in_line)
        {
            if (nullptr == in_operand.operator->())
            {
                AERaiseInvalidArgument(in_file, in_line);
            }
        }

    private:
        Holder m_holder;
    };

    // Whether a shape's forwarding constructor was handed a node of the
    // shape itself, which is the copy constructor's business.
    template <typename Shape, typename... Args>
    struct AEIsCopyOf : std::false_type
    {
    };

    template <typename Shape, typename Arg>
    struct AEIsCopyOf<Shape, Arg> : std::is_base_of<Shape, typename std::decay<Arg>::type>
    {
    };

    // The child of a fixed-arity shape: in_count operands, in operand order.
    inline void AECheckChildIndex(vireo_uint32 in_index, vireo_uint32 in_count, const char* in_file,
                                  int in_line)
    {
        if (in_index >= in_count)
        {
            AERaiseInvalidArgument(in_file, in_line);
        }
    }
}
}

#endif
