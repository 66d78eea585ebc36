/* A stand-in GSS-API library with scripted statuses. gss_display_status
   describes values in words (two messages for the mechanism code 5, a failure
   for 0xBAD). Context steps answer from a script the test sets through the
   fake_gss_ functions; names, credentials, contexts and buffers are counted
   while alive, so a test sees every one released. With
   FAKE_NO_INQUIRE_CONTEXT the last entry point is missing. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <gssapi/gssapi.h>

#define FAKE_TEXT 256
#define FAKE_STEPS 8

struct gss_name_struct
{
    char text[FAKE_TEXT];
    size_t length;
};

struct gss_cred_id_struct
{
    char principal[FAKE_TEXT];
    int usage;
};

struct gss_ctx_id_struct
{
    int steps;
};

typedef struct
{
    OM_uint32 major;
    OM_uint32 ret_flags;
    char output[FAKE_TEXT];
} fake_step;

static int g_loads = 0;
static int g_live = 0;
static fake_step g_init_steps[FAKE_STEPS];
static int g_init_count = 0;
static int g_init_next = 0;
static fake_step g_accept_steps[FAKE_STEPS];
static int g_accept_count = 0;
static int g_accept_next = 0;
static char g_fail_entry[64] = "";
static OM_uint32 g_fail_major = 0;
static char g_default_principal[FAKE_TEXT] = "user@EXAMPLE.ORG";
static OM_uint32 g_last_flags = 0;
static char g_last_input[FAKE_TEXT] = "";
static int g_last_input_null = 0;
static char g_last_principal[FAKE_TEXT] = "";
static int g_last_usage = -1;
static char g_last_imported[FAKE_TEXT] = "";
static size_t g_last_imported_length = 0;
static int g_acquired = 0;

__attribute__((constructor)) static void fake_loaded(void)
{
    ++g_loads;
}

int fake_gss_load_count(void)
{
    return g_loads;
}

void fake_gss_reset(void)
{
    g_init_count = g_init_next = g_accept_count = g_accept_next = 0;
    g_fail_entry[0] = '\0';
    g_last_flags = 0;
    g_last_input[0] = '\0';
    g_last_input_null = 0;
    g_last_principal[0] = '\0';
    g_last_usage = -1;
    g_acquired = 0;
    strcpy(g_default_principal, "user@EXAMPLE.ORG");
}

static void script(fake_step* steps, int* count, OM_uint32 major, OM_uint32 ret_flags,
                   const char* output)
{
    if (*count < FAKE_STEPS)
    {
        steps[*count].major = major;
        steps[*count].ret_flags = ret_flags;
        snprintf(steps[*count].output, FAKE_TEXT, "%s", output);
        ++*count;
    }
}

void fake_gss_script_init(OM_uint32 major, OM_uint32 ret_flags, const char* output)
{
    script(g_init_steps, &g_init_count, major, ret_flags, output);
}

void fake_gss_script_accept(OM_uint32 major, const char* output)
{
    script(g_accept_steps, &g_accept_count, major, 0, output);
}

/* The next call of the named entry point answers in_major. */
void fake_gss_fail_next(const char* entry, OM_uint32 major)
{
    snprintf(g_fail_entry, sizeof(g_fail_entry), "%s", entry);
    g_fail_major = major;
}

void fake_gss_set_default_principal(const char* principal)
{
    snprintf(g_default_principal, FAKE_TEXT, "%s", principal);
}

int fake_gss_live(void) { return g_live; }
int fake_gss_acquired(void) { return g_acquired; }
OM_uint32 fake_gss_last_flags(void) { return g_last_flags; }
const char* fake_gss_last_input(void) { return g_last_input_null ? NULL : g_last_input; }
const char* fake_gss_last_principal(void) { return g_last_principal; }
int fake_gss_last_usage(void) { return g_last_usage; }
const char* fake_gss_last_imported(void) { return g_last_imported; }
size_t fake_gss_last_imported_length(void) { return g_last_imported_length; }

static int failing(const char* entry, OM_uint32* major)
{
    if (0 != strcmp(entry, g_fail_entry))
    {
        return 0;
    }
    g_fail_entry[0] = '\0';
    *major = g_fail_major;
    return 1;
}

static void fill(gss_buffer_t out, const char* text)
{
    out->length = strlen(text);
    out->value = malloc(out->length + 1);
    memcpy(out->value, text, out->length + 1);
    ++g_live;
}

static gss_name_t new_name(const char* text, size_t length)
{
    gss_name_t name = calloc(1, sizeof(*name));
    if (length >= FAKE_TEXT)
    {
        length = FAKE_TEXT - 1;
    }
    memcpy(name->text, text, length);
    name->length = length;
    ++g_live;
    return name;
}

static void record_input(gss_buffer_t input)
{
    g_last_input_null = (GSS_C_NO_BUFFER == input);
    g_last_input[0] = '\0';
    if (!g_last_input_null)
    {
        snprintf(g_last_input, FAKE_TEXT, "%.*s", (int)input->length, (const char*)input->value);
    }
}

static OM_uint32 answer(fake_step* steps, int count, int* next, gss_buffer_t output,
                        OM_uint32* ret_flags)
{
    const fake_step* step;
    if (*next >= count)
    {
        return GSS_S_FAILURE;
    }
    step = &steps[(*next)++];
    if ('\0' != step->output[0])
    {
        fill(output, step->output);
    }
    if (NULL != ret_flags)
    {
        *ret_flags = step->ret_flags;
    }
    return step->major;
}

OM_uint32 gss_display_status(OM_uint32* minor, OM_uint32 value, int type, gss_OID mech,
                             OM_uint32* context, gss_buffer_t out)
{
    char text[64];
    (void)mech;
    *minor = 0;
    if (0xBAD == value)
    {
        return GSS_S_FAILURE;
    }
    if ((2 == type) && (5 == value))
    {
        fill(out, (0 == *context) ? "mech five a" : "mech five b");
        *context = (0 == *context) ? 1 : 0;
        return GSS_S_COMPLETE;
    }
    snprintf(text, sizeof(text), "%s %u from " FAKE_NAME, (1 == type) ? "gss" : "mech", value);
    fill(out, text);
    *context = 0;
    return GSS_S_COMPLETE;
}

OM_uint32 gss_release_buffer(OM_uint32* minor, gss_buffer_t buffer)
{
    *minor = 0;
    if (NULL != buffer->value)
    {
        free(buffer->value);
        --g_live;
    }
    buffer->value = NULL;
    buffer->length = 0;
    return GSS_S_COMPLETE;
}

OM_uint32 gss_acquire_cred(OM_uint32* minor, gss_name_t desired, OM_uint32 time_req,
                           gss_OID_set mechs, gss_cred_usage_t usage, gss_cred_id_t* cred,
                           gss_OID_set* actual, OM_uint32* time_rec)
{
    OM_uint32 major;
    (void)time_req;
    (void)mechs;
    *minor = 0;
    g_last_usage = usage;
    if (failing("gss_acquire_cred", &major))
    {
        return major;
    }
    *cred = calloc(1, sizeof(**cred));
    snprintf((*cred)->principal, FAKE_TEXT, "%s",
             (GSS_C_NO_NAME == desired) ? g_default_principal : desired->text);
    (*cred)->usage = usage;
    ++g_live;
    ++g_acquired;
    if (NULL != actual)
    {
        *actual = GSS_C_NO_OID_SET;
    }
    if (NULL != time_rec)
    {
        *time_rec = GSS_C_INDEFINITE;
    }
    return GSS_S_COMPLETE;
}

OM_uint32 gss_release_cred(OM_uint32* minor, gss_cred_id_t* cred)
{
    *minor = 0;
    if (GSS_C_NO_CREDENTIAL != *cred)
    {
        free(*cred);
        --g_live;
        *cred = GSS_C_NO_CREDENTIAL;
    }
    return GSS_S_COMPLETE;
}

OM_uint32 gss_import_name(OM_uint32* minor, gss_buffer_t buffer, gss_OID type, gss_name_t* name)
{
    OM_uint32 major;
    (void)type;
    *minor = 0;
    g_last_imported_length = buffer->length;
    snprintf(g_last_imported, FAKE_TEXT, "%.*s", (int)buffer->length, (const char*)buffer->value);
    if (failing("gss_import_name", &major))
    {
        return major;
    }
    *name = new_name(buffer->value, buffer->length);
    return GSS_S_COMPLETE;
}

OM_uint32 gss_release_name(OM_uint32* minor, gss_name_t* name)
{
    *minor = 0;
    if (GSS_C_NO_NAME != *name)
    {
        free(*name);
        --g_live;
        *name = GSS_C_NO_NAME;
    }
    return GSS_S_COMPLETE;
}

OM_uint32 gss_display_name(OM_uint32* minor, gss_name_t name, gss_buffer_t out,
                           gss_OID* type)
{
    OM_uint32 major;
    (void)type;
    *minor = 0;
    if (failing("gss_display_name", &major))
    {
        return major;
    }
    fill(out, name->text);
    return GSS_S_COMPLETE;
}

OM_uint32 gss_inquire_cred(OM_uint32* minor, gss_cred_id_t cred, gss_name_t* name,
                           OM_uint32* lifetime, gss_cred_usage_t* usage, gss_OID_set* mechs)
{
    OM_uint32 major;
    (void)lifetime;
    (void)usage;
    (void)mechs;
    *minor = 0;
    if (failing("gss_inquire_cred", &major))
    {
        return major;
    }
    *name = new_name(cred->principal, strlen(cred->principal));
    return GSS_S_COMPLETE;
}

OM_uint32 gss_init_sec_context(OM_uint32* minor, gss_cred_id_t cred, gss_ctx_id_t* context,
                               gss_name_t target, gss_OID mech, OM_uint32 flags,
                               OM_uint32 time_req, gss_channel_bindings_t bindings,
                               gss_buffer_t input, gss_OID* actual_mech, gss_buffer_t output,
                               OM_uint32* ret_flags, OM_uint32* time_rec)
{
    (void)target;
    (void)mech;
    (void)time_req;
    (void)bindings;
    (void)actual_mech;
    (void)time_rec;
    *minor = 0;
    g_last_flags = flags;
    snprintf(g_last_principal, FAKE_TEXT, "%s", cred->principal);
    record_input(input);
    if (GSS_C_NO_CONTEXT == *context)
    {
        *context = calloc(1, sizeof(**context));
        ++g_live;
    }
    ++(*context)->steps;
    return answer(g_init_steps, g_init_count, &g_init_next, output, ret_flags);
}

OM_uint32 gss_accept_sec_context(OM_uint32* minor, gss_ctx_id_t* context, gss_cred_id_t cred,
                                 gss_buffer_t input, gss_channel_bindings_t bindings,
                                 gss_name_t* source, gss_OID* mech, gss_buffer_t output,
                                 OM_uint32* ret_flags, OM_uint32* time_rec,
                                 gss_cred_id_t* delegated)
{
    (void)bindings;
    (void)source;
    (void)mech;
    (void)time_rec;
    (void)delegated;
    *minor = 0;
    g_last_usage = cred->usage;
    record_input(input);
    if (GSS_C_NO_CONTEXT == *context)
    {
        *context = calloc(1, sizeof(**context));
        ++g_live;
    }
    ++(*context)->steps;
    return answer(g_accept_steps, g_accept_count, &g_accept_next, output, ret_flags);
}

OM_uint32 gss_delete_sec_context(OM_uint32* minor, gss_ctx_id_t* context, gss_buffer_t output)
{
    (void)output;
    *minor = 0;
    if (GSS_C_NO_CONTEXT != *context)
    {
        free(*context);
        --g_live;
        *context = GSS_C_NO_CONTEXT;
    }
    return GSS_S_COMPLETE;
}

#ifndef FAKE_NO_INQUIRE_CONTEXT
static char g_client_principal[FAKE_TEXT] = "client@EXAMPLE.ORG";
OM_uint32 gss_inquire_context(OM_uint32* minor, gss_ctx_id_t context, gss_name_t* source,
                              gss_name_t* target, OM_uint32* lifetime, gss_OID* mech,
                              OM_uint32* flags, int* local, int* open)
{
    OM_uint32 major;
    (void)context;
    (void)target;
    (void)lifetime;
    (void)mech;
    (void)flags;
    (void)local;
    (void)open;
    *minor = 0;
    if (failing("gss_inquire_context", &major))
    {
        return major;
    }
    *source = new_name(g_client_principal, strlen(g_client_principal));
    return GSS_S_COMPLETE;
}
#endif
