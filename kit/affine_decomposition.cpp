// Polar decomposition of an affine matrix (Shoemake, "Polar Matrix Decomposition", Graphics Gems IV, 1994):
// the scaled Newton iteration for the orthogonal factor, Jacobi rotations for the stretch and the canonical
// choice of the stretch axes. The work matrix multiplies column vectors: the transpose of an Affine3C.
#include "kit/affine_decomposition.h"

#include <cmath>

namespace {

enum { X = 0, Y = 1, Z = 2, W = 3 };

using WorkMatrix = float[4][4];

constexpr double kPolarTolerance = 1.0e-6;
constexpr int kJacobiSweeps = 20;
constexpr float kSqrtHalf = 0.70710677f;
// Successor of each axis: the pivot pairs of the Jacobi sweeps and the axis swaps of the snuggle step.
constexpr int kNext[3] = {Y, Z, X};

const WorkMatrix kIdentity = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

void copy4(WorkMatrix to, const WorkMatrix from)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) to[i][j] = from[i][j];
}

// Fills the fourth row and column of a 3×3 matrix held in a 4×4 one.
void pad(WorkMatrix a)
{
    a[W][X] = a[X][W] = a[W][Y] = a[Y][W] = a[W][Z] = a[Z][W] = 0.0f;
    a[W][W] = 1.0f;
}

void transpose3(WorkMatrix to, const WorkMatrix from)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) to[i][j] = from[j][i];
}

// ab = the product of the 3×3 parts of a and b.
void multiply3(const WorkMatrix a, const WorkMatrix b, WorkMatrix ab)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ab[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}

float dot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void cross3(const float* a, const float* b, float* v)
{
    v[0] = a[1] * b[2] - a[2] * b[1];
    v[1] = a[2] * b[0] - a[0] * b[2];
    v[2] = a[0] * b[1] - a[1] * b[0];
}

// The transpose of the inverse times the determinant.
void adjoint_transpose(const WorkMatrix m, WorkMatrix adj_t)
{
    cross3(m[1], m[2], adj_t[0]);
    cross3(m[2], m[0], adj_t[1]);
    cross3(m[0], m[1], adj_t[2]);
}

// The infinity norm (largest row sum), or with by_columns the one norm (largest column sum).
float norm3(const WorkMatrix m, bool by_columns)
{
    float largest = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float sum = by_columns ? std::fabs(m[0][i]) + std::fabs(m[1][i]) + std::fabs(m[2][i])
                                     : std::fabs(m[i][0]) + std::fabs(m[i][1]) + std::fabs(m[i][2]);
        if (largest < sum) largest = sum;
    }
    return largest;
}

float norm_inf(const WorkMatrix m) { return norm3(m, false); }
float norm_one(const WorkMatrix m) { return norm3(m, true); }

// Column of the largest absolute element, or -1 for the zero matrix.
int find_max_col(const WorkMatrix m)
{
    float largest = 0.0f;
    int col = -1;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const float a = std::fabs(m[i][j]);
            if (a > largest) {
                largest = a;
                col = j;
            }
        }
    return col;
}

// u for the Householder reflection that zeroes all of v but its last component, scaled by sqrt(2/(u·u)).
void make_reflector(const float* v, float* u)
{
    float s = static_cast<float>(std::sqrt(static_cast<double>(dot3(v, v))));
    u[0] = v[0];
    u[1] = v[1];
    u[2] = v[2] + ((v[2] < 0.0f) ? -s : s);
    const float length_squared = dot3(u, u);
    // A zero (or underflowing) v has no reflector; u = 0 leaves whatever it is applied to unchanged.
    s = (length_squared == 0.0f) ? 0.0f : static_cast<float>(std::sqrt(2.0 / length_squared));
    u[0] = u[0] * s;
    u[1] = u[1] * s;
    u[2] = u[2] * s;
}

void reflect_cols(WorkMatrix m, const float* u)
{
    for (int i = 0; i < 3; ++i) {
        const float s = u[0] * m[0][i] + u[1] * m[1][i] + u[2] * m[2][i];
        for (int j = 0; j < 3; ++j) m[j][i] -= u[j] * s;
    }
}

void reflect_rows(WorkMatrix m, const float* u)
{
    for (int i = 0; i < 3; ++i) {
        const float s = dot3(u, m[i]);
        for (int j = 0; j < 3; ++j) m[i][j] -= u[j] * s;
    }
}

// Orthogonal factor of a matrix of rank 1 or 0. Called with q and m the same matrix, as the method
// publishes it: q is set to the identity first, so the reflections always work on the identity and give
// the identity. That keeps q a rotation for the common rank-1 case, a scale with two zero factors.
void do_rank1(WorkMatrix m, WorkMatrix q)
{
    float v1[3], v2[3];
    copy4(q, kIdentity);
    const int col = find_max_col(m);
    if (col < 0) return;
    v1[0] = m[0][col];
    v1[1] = m[1][col];
    v1[2] = m[2][col];
    make_reflector(v1, v1);
    reflect_cols(m, v1);
    v2[0] = m[2][0];
    v2[1] = m[2][1];
    v2[2] = m[2][2];
    make_reflector(v2, v2);
    reflect_rows(m, v2);
    if (m[2][2] < 0.0f) q[2][2] = -1.0f;
    reflect_cols(q, v1);
    reflect_rows(q, v2);
}

// Orthogonal factor of a matrix of rank 2 (or less) from its adjoint transpose.
void do_rank2(WorkMatrix m, const WorkMatrix adj_t, WorkMatrix q)
{
    float v1[3], v2[3];
    const int col = find_max_col(adj_t);
    if (col < 0) {
        do_rank1(m, q);
        return;
    }
    v1[0] = adj_t[0][col];
    v1[1] = adj_t[1][col];
    v1[2] = adj_t[2][col];
    make_reflector(v1, v1);
    reflect_cols(m, v1);
    cross3(m[0], m[1], v2);
    make_reflector(v2, v2);
    reflect_rows(m, v2);
    const float w = m[0][0], x = m[0][1], y = m[1][0], z = m[1][1];
    float c, s, d;
    if (w * z > x * y) {
        c = z + w;
        s = y - x;
        d = static_cast<float>(std::sqrt(static_cast<double>(c * c + s * s)));
        c = c / d;
        s = s / d;
        q[0][0] = q[1][1] = c;
        q[0][1] = -(q[1][0] = s);
    } else {
        c = z - w;
        s = y + x;
        d = static_cast<float>(std::sqrt(static_cast<double>(c * c + s * s)));
        c = c / d;
        s = s / d;
        q[0][0] = -(q[1][1] = c);
        q[0][1] = q[1][0] = s;
    }
    q[0][2] = q[2][0] = q[1][2] = q[2][1] = 0.0f;
    q[2][2] = 1.0f;
    reflect_cols(q, v1);
    reflect_rows(q, v2);
}

// m = q·s with q orthogonal and s symmetric; returns the determinant of the last iterate.
float polar_decompose(const WorkMatrix m, WorkMatrix q, WorkMatrix s)
{
    WorkMatrix mk = {}, adj_tk = {}, ek = {};
    float det = 0.0f;
    float e_one = 0.0f;
    transpose3(mk, m);
    float m_one = norm_one(mk);
    float m_inf = norm_inf(mk);
    do {
        adjoint_transpose(mk, adj_tk);
        det = dot3(mk[0], adj_tk[0]);
        if (det == 0.0f) {
            do_rank2(mk, adj_tk, mk);
            break;
        }
        const float adj_one = norm_one(adj_tk);
        const float adj_inf = norm_inf(adj_tk);
        // The products of norms in double: in single precision they underflow for matrices smaller than
        // about 1e-11 (a zero gamma, then a division by zero) and overflow for ones larger than about 1e9.
        const double ratio = (static_cast<double>(adj_one) * adj_inf) / (static_cast<double>(m_one) * m_inf);
        const double abs_det = std::fabs(static_cast<double>(det));
        const float gamma = static_cast<float>(std::sqrt(std::sqrt(ratio) / abs_det));
        const float g1 = static_cast<float>(gamma * 0.5);
        const float g2 = static_cast<float>(0.5 / (gamma * det));
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                ek[i][j] = mk[i][j];
                mk[i][j] = g1 * mk[i][j] + g2 * adj_tk[i][j];
                ek[i][j] -= mk[i][j];
            }
        e_one = norm_one(ek);
        m_one = norm_one(mk);
        m_inf = norm_inf(mk);
    } while (e_one > m_one * kPolarTolerance);
    transpose3(q, mk);
    pad(q);
    multiply3(mk, m, s);
    pad(s);
    for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j) s[i][j] = s[j][i] = static_cast<float>(0.5 * (s[i][j] + s[j][i]));
    return det;
}

// The symmetric s as u·diag(k)·uᵀ by Jacobi rotations; the diagonal goes to k.
void spectral_decompose(const WorkMatrix s, WorkMatrix u, float* k)
{
    double diag[3], off[3];  // off[i]: the off-diagonal element whose indices omit i
    copy4(u, kIdentity);
    diag[X] = s[X][X];
    diag[Y] = s[Y][Y];
    diag[Z] = s[Z][Z];
    off[X] = s[Y][Z];
    off[Y] = s[Z][X];
    off[Z] = s[X][Y];
    for (int sweep = kJacobiSweeps; sweep > 0; --sweep) {
        const float sum = static_cast<float>(std::fabs(off[X]) + std::fabs(off[Y]) + std::fabs(off[Z]));
        if (sum == 0.0f) break;
        for (int i = Z; i >= X; --i) {
            const int p = kNext[i];
            const int q = kNext[p];
            const double abs_off = std::fabs(off[i]);
            const double g = 100.0 * abs_off;
            if (abs_off > 0.0) {
                const double h = diag[q] - diag[p];
                const double abs_h = std::fabs(h);
                double t;
                if (abs_h + g == abs_h) {
                    t = off[i] / h;
                } else {
                    const double theta = 0.5 * h / off[i];
                    t = 1.0 / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                    if (theta < 0.0) t = -t;
                }
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double sn = t * c;
                const double tau = sn / (c + 1.0);
                const double ta = t * off[i];
                off[i] = 0.0;
                diag[p] -= ta;
                diag[q] += ta;
                const double off_q = off[q];
                off[q] -= sn * (off[p] + tau * off[q]);
                off[p] += sn * (off_q - tau * off[p]);
                for (int j = Z; j >= X; --j) {
                    const double a = u[j][p];
                    const double b = u[j][q];
                    u[j][p] = static_cast<float>(u[j][p] - sn * (b + tau * a));
                    u[j][q] = static_cast<float>(u[j][q] + sn * (a - tau * b));
                }
            }
        }
    }
    k[X] = static_cast<float>(diag[X]);
    k[Y] = static_cast<float>(diag[Y]);
    k[Z] = static_cast<float>(diag[Z]);
}

// The unit quaternion of a rotation matrix for column vectors; a large component is found first so that
// no small number is divided by.
QuatC quat_from_matrix(const WorkMatrix m)
{
    QuatC q(0.0f, 0.0f, 0.0f, 1.0f);
    float* c[4] = {&q.x, &q.y, &q.z, &q.w};
    const double trace = m[X][X] + m[Y][Y] + m[Z][Z];
    if (trace >= 0.0) {
        double s = std::sqrt(trace + m[W][W]);
        q.w = static_cast<float>(s * 0.5);
        s = 0.5 / s;
        q.x = static_cast<float>((m[Z][Y] - m[Y][Z]) * s);
        q.y = static_cast<float>((m[X][Z] - m[Z][X]) * s);
        q.z = static_cast<float>((m[Y][X] - m[X][Y]) * s);
    } else {
        int h = X;
        if (m[Y][Y] > m[X][X]) h = Y;
        if (m[Z][Z] > m[h][h]) h = Z;
        const int i = h, j = kNext[i], k = kNext[j];
        double s = std::sqrt(static_cast<double>((m[i][i] - (m[j][j] + m[k][k])) + m[W][W]));
        *c[i] = static_cast<float>(s * 0.5);
        s = 0.5 / s;
        *c[j] = static_cast<float>((m[i][j] + m[j][i]) * s);
        *c[k] = static_cast<float>((m[k][i] + m[i][k]) * s);
        q.w = static_cast<float>((m[k][j] - m[j][k]) * s);
    }
    return q;
}

void swap_axes(float* a, int i, int j)
{
    const float t = a[i];
    a[i] = a[j];
    a[j] = t;
}

// Rotates the three factors by one place: towards lower indices when left, else towards higher ones.
void cycle_axes(float* a, bool left)
{
    if (left) {
        const float t = a[0];
        a[0] = a[1];
        a[1] = a[2];
        a[2] = t;
    } else {
        const float t = a[2];
        a[2] = a[1];
        a[1] = a[0];
        a[0] = t;
    }
}

// The p that permutes the stretch axes of q, and turns freely in the plane of equal factors, so that q·p
// has the largest w (the smallest angle); k is permuted to go with q·p.
QuatC snuggle_axes(QuatC q, float* k)
{
    const QuatC kXtoZ(0.0f, kSqrtHalf, 0.0f, kSqrtHalf);
    const QuatC kYtoZ(kSqrtHalf, 0.0f, 0.0f, kSqrtHalf);
    const QuatC kPPMM(0.5f, 0.5f, -0.5f, -0.5f);
    const QuatC kPPPP(0.5f, 0.5f, 0.5f, 0.5f);
    const QuatC kMPMM(-0.5f, 0.5f, -0.5f, -0.5f);
    const QuatC kPPPM(0.5f, 0.5f, 0.5f, -0.5f);
    const QuatC k0001(0.0f, 0.0f, 0.0f, 1.0f);
    const QuatC k1000(1.0f, 0.0f, 0.0f, 0.0f);

    QuatC p(0.0f, 0.0f, 0.0f, 1.0f);
    int turn = -1;
    if (k[X] == k[Y]) {
        turn = (k[X] == k[Z]) ? W : Z;
    } else {
        if (k[X] == k[Z])
            turn = Y;
        else if (k[Y] == k[Z])
            turn = X;
    }
    if (turn >= 0) {
        QuatC to_z = k0001;
        switch (turn) {
        case X:
            to_z = kXtoZ;
            q = q * to_z;
            swap_axes(k, X, Z);
            break;
        case Y:
            to_z = kYtoZ;
            q = q * to_z;
            swap_axes(k, Y, Z);
            break;
        case Z:
            break;
        default:
            // All three factors equal: any axes will do, so undo q entirely.
            return -q;
        }
        q = -q;
        double mag[3];
        bool neg[3];
        mag[0] = static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w - 0.5;
        mag[1] = static_cast<double>(q.x) * q.z - static_cast<double>(q.y) * q.w;
        mag[2] = static_cast<double>(q.y) * q.z + static_cast<double>(q.x) * q.w;
        for (int i = 0; i < 3; ++i) {
            neg[i] = mag[i] < 0.0;
            if (neg[i]) mag[i] = -mag[i];
        }
        int win;
        if (mag[0] > mag[1])
            win = (mag[0] > mag[2]) ? 0 : 2;
        else
            win = (mag[1] > mag[2]) ? 1 : 2;
        switch (win) {
        case 0:
            p = neg[0] ? k1000 : k0001;
            break;
        case 1:
            p = neg[1] ? kPPMM : kPPPP;
            cycle_axes(k, false);
            break;
        default:
            p = neg[2] ? kMPMM : kPPPM;
            cycle_axes(k, true);
            break;
        }
        const QuatC qp = q * p;
        const double t = std::sqrt(mag[win] + 0.5);
        p = p * QuatC(0.0f, 0.0f, static_cast<float>(-qp.z / t), static_cast<float>(qp.w / t));
        p = to_z * -p;
    } else {
        float qa[4] = {q.x, q.y, q.z, q.w};
        float pa[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        bool neg[4];
        bool parity = false;
        for (int i = 0; i < 4; ++i) {
            neg[i] = qa[i] < 0.0f;
            if (neg[i]) qa[i] = -qa[i];
            parity ^= neg[i];
        }
        // Indices of the two largest components: hi the larger, lo the other.
        int lo = (qa[0] > qa[1]) ? 0 : 1;
        int hi = (qa[2] > qa[3]) ? 2 : 3;
        if (qa[lo] > qa[hi]) {
            if (qa[lo ^ 1] > qa[hi]) {
                hi = lo;
                lo ^= 1;
            } else {
                const int t = hi;
                hi = lo;
                lo = t;
            }
        } else {
            if (qa[hi ^ 1] > qa[lo]) lo = hi ^ 1;
        }
        const double all = (qa[0] + qa[1] + qa[2] + qa[3]) * 0.5;
        const double two = (qa[hi] + qa[lo]) * static_cast<double>(kSqrtHalf);
        const double big = qa[hi];
        const auto signed_value = [&neg](int i, float v) { return neg[i] ? -v : v; };
        if (all > two) {
            if (all > big) {
                for (int i = 0; i < 4; ++i) pa[i] = signed_value(i, 0.5f);
                cycle_axes(k, parity);
            } else {
                pa[hi] = signed_value(hi, 1.0f);
            }
        } else {
            if (two > big) {
                pa[hi] = signed_value(hi, kSqrtHalf);
                pa[lo] = signed_value(lo, kSqrtHalf);
                if (lo > hi) {
                    const int t = hi;
                    hi = lo;
                    lo = t;
                }
                if (hi == W) {
                    hi = kNext[lo];
                    lo = 3 - hi - lo;
                }
                swap_axes(k, hi, lo);
            } else {
                pa[hi] = signed_value(hi, 1.0f);
            }
        }
        p = QuatC(-pa[0], -pa[1], -pa[2], pa[3]);
    }
    return p;
}

// Fills the parts from the work matrix a; returns the sign of the 3×3 part's determinant.
float decompose_affine(const WorkMatrix a, Vec3C* translation, QuatC* rotation, Vec3C* scale,
                       QuatC* stretch_rotation)
{
    WorkMatrix q = {}, s = {}, u = {};
    *translation = Vec3C(a[X][W], a[Y][W], a[Z][W]);
    const float det = polar_decompose(a, q, s);
    float sign = 1.0f;
    if (det < 0.0f) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) q[i][j] = -q[i][j];
        sign = -1.0f;
    }
    *rotation = quat_from_matrix(q);
    float k[3];
    spectral_decompose(s, u, k);
    const QuatC stretch = quat_from_matrix(u);
    const QuatC p = snuggle_axes(stretch, k);
    *scale = Vec3C(k[X], k[Y], k[Z]);
    *stretch_rotation = stretch * p;
    return sign;
}

}  // namespace

TransformPartsC::TransformPartsC(const Affine3C& m)
    : rotation(0.0f, 0.0f, 0.0f, 1.0f), stretch_rotation(0.0f, 0.0f, 0.0f, 1.0f)
{
    // Element [c][r] is the matrix's row r, column c: the kit's translation row becomes the last column.
    WorkMatrix a = {};
    for (int r = 0; r < 4; ++r) {
        a[X][r] = m.row[r].x;
        a[Y][r] = m.row[r].y;
        a[Z][r] = m.row[r].z;
    }
    a[W][W] = 1.0f;
    decompose_affine(a, &translation, &rotation, &scale, &stretch_rotation);
}
