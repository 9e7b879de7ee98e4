#!/usr/bin/env python3
# Regenerate the table with:
#   python3 tests/bitexact/transcription.py > tests/bitexact/bitexact_table.inc
#
# A second, independent transcription of the request's formulas, step by step as they are
# stated, for the bit-exact table of the core's tests. Python's floats are IEEE doubles and
# every operation below is one rounding; math.exp and math.pow call the C library, so on
# glibc the table holds exactly what the core must compute. Each intermediate is written as
# a hex-float literal.

import math
from decimal import ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal

# Saturation line and sub-region 2 constants, as listed with the formulas.
REFERENCE_TEMPERATURE = 647.3
REFERENCE_PRESSURE = 22.12
B_EXPONENT = 0.763333333333
K = [None, -7.6912346, -26.080237, -168.170655, 64.23286, -118.964623,
     4.1671173, 20.9750676, 1000000000.0, 6.0]  # K[1] … K[9]

# (μ, sign, coefficient, z) of the volume sum.
VOLUME_TERMS = [
    (1, '-', 0.000211450916, 13),
    (1, '-', 0.00440307865, 3),
    (2, '-', 2.404759e-11, 18),
    (2, '-', 7.494129e-12, 2),
    (2, '+', 9.668899689e-12, 1),
    (3, '-', 8.786926387e-18, 18),
    (3, '-', 2.07779574e-18, 10),
    (4, '+', 7.000455e-25, 25),
    (4, '+', 1.03654038e-25, 14),
    (5, '-', 3.94450977e-32, 32),
    (5, '+', 3.415701e-32, 28),
    (5, '-', 1.3737614e-32, 24),
]

# (μ, B, z) of the enthalpy series.
ENTHALPY_TERMS = [
    (1, 0.06670376, 13),
    (1, 1.388984, 3),
    (2, 0.083901, 18),
    (2, 0.0261467, 2),
    (2, -0.0337344, 1),
    (3, 0.452092, 18),
    (3, 0.106904, 10),
    (4, -0.5975337, 25),
    (4, -0.08847536, 14),
    (5, 0.59580516, 32),
    (5, -0.51593034, 28),
    (5, 0.20750211, 24),
]

PI = 3.14159265358979
FLOW_COEFFICIENT = 1.1573839034650515


def saturation(T):
    theta = T / REFERENCE_TEMPERATURE
    tau = 1.0 - theta
    bt = B_EXPONENT * tau
    X = math.exp(bt)
    n = K[5] * tau
    n = n + K[4]
    n = n * tau
    n = n + K[3]
    n = n * tau
    n = n + K[2]
    n = n * tau
    n = n + K[1]
    n = n * tau
    d = K[7] * tau
    d = d + K[6]
    d = d * tau
    d = d + 1.0
    d = d * theta
    c = K[8] * tau
    c = c * tau
    c = c + K[9]
    c = tau / c
    e = n / d
    e = e - c
    ps = math.exp(e)
    ps = ps * REFERENCE_PRESSURE
    return dict(theta=theta, tau=tau, expTerm=X, numerator=n, denominator=d, correction=c,
                exponent=e, saturationPressure=ps)


def x_power_times(c, X, z):
    if z == 1:
        return c * X
    if z == 2:
        t = c * X
        return t * X
    return c * math.pow(X, float(z))


def volume(T, X, p):
    P = p * 1000000.0
    gas = 461.51 * T
    gas = gas / P
    v = gas
    terms = []
    for mu, sign, coefficient, z in VOLUME_TERMS:
        t = x_power_times(coefficient, X, z)
        if mu == 2:
            t = t * P
        elif mu == 3:
            t = t * P
            t = t * P
        elif mu >= 4:
            t = t * math.pow(P, float(mu - 1))
        if sign == '-':
            v = v - t
            terms.append(-t)
        else:
            v = v + t
            terms.append(t)
    return dict(pressure=P, gasTerm=gas, terms=terms, volume=v)


def density(v, p, ps):
    rho = 1.0 / v
    return rho if p < ps else rho * 1.05


def enthalpy(theta, X, p):
    beta = p / REFERENCE_PRESSURE
    inner = -0.65477 * 2.0
    t4 = theta * 0.08565182
    t4 = t4 * 3.0
    A = inner + t4
    A = theta * A
    A = 0.433066 + A
    A = theta * A
    A = -16.836 + A
    A = theta * A
    A = -28.5607 + A
    terms = []
    for mu, B, z in ENTHALPY_TERMS:
        w = B_EXPONENT if z == 1 else float(z) * B_EXPONENT
        f = w * theta
        f = 1.0 + f
        terms.append(x_power_times(B * f, X, z))
    t = terms
    E1 = t[0] + t[1]
    E2 = t[2] + t[3]
    E2 = E2 + t[4]
    E3 = t[5] + t[6]
    E4 = t[7] + t[8]
    E5 = t[9] + t[10]
    E5 = E5 + t[11]
    s = beta * E5
    s = E4 + s
    s = beta * s
    s = E3 + s
    s = beta * s
    s = E2 + s
    s = beta * s
    s = E1 + s
    s = beta * s
    epsilon = (-A) - s
    h = epsilon * 0.0701204
    return dict(beta=beta, A=A, terms=terms, groups=[E1, E2, E3, E4, E5], epsilon=epsilon,
                enthalpy=h)


def solve_flow(dp, D, h, rho):
    q = dp / rho
    velocity = FLOW_COEFFICIENT * math.sqrt(q)
    m = velocity * PI
    m = m * D
    m = m * D
    m = m / 4000000.0
    m = m * rho
    heat = h * m
    heat = heat * 3600.0
    heat = heat / 1000.0
    tonnes = m * 3.6
    return dict(quotient=q, velocity=velocity, massFlow=m, heatFlow=heat, massFlowTonnes=tonnes)


def solve_differential_pressure(Q, D, h, rho):
    m = Q / 3.6
    heat = h * m
    heat = heat * 3600.0
    heat = heat / 1000.0
    numerator = m * 4000000.0
    denominator = PI * D
    denominator = denominator * D
    denominator = denominator * rho
    velocity = numerator / denominator
    v2 = velocity * velocity
    k2 = FLOW_COEFFICIENT * FLOW_COEFFICIENT
    dp = v2 / k2
    dp = dp * rho
    return dict(massFlow=m, heatFlow=heat, velocity=velocity, velocitySquared=v2,
                coefficientSquared=k2, differentialPressure=dp)


def result_text(x):
    """15 significant digits (exact binary ties to even), then four decimals, ties away."""
    exact = Decimal(x)
    if exact == 0:
        return '0.0000'
    exponent = exact.adjusted()
    fifteen = exact.quantize(Decimal(1).scaleb(exponent - 14), rounding=ROUND_HALF_EVEN)
    text = str(fifteen.quantize(Decimal('0.0001'), rounding=ROUND_HALF_UP))
    return '0.0000' if text == '-0.0000' else text


def request(what, mode, category, bore, celsius, gauge, atmospheric, mode_input):
    """One request from the texts of its fields; every step of it."""
    T = float(celsius) + 273.15
    p_abs = float(gauge) + float(atmospheric)
    D = (T - 273.15) * 1.3e-05
    D = 1.0 + D
    D = D * float(bore)
    sat = saturation(T)
    p = sat['saturationPressure'] if category == '饱和' else p_abs
    h = enthalpy(sat['theta'], sat['expTerm'], p)
    vol = volume(T, sat['expTerm'], p)
    rho = density(vol['volume'], p, sat['saturationPressure'])
    if mode == 'SolveFlow':
        steps = solve_flow(float(mode_input), D, h['enthalpy'], rho)
        results = [rho, steps['velocity'], steps['massFlowTonnes'], steps['heatFlow']]
    else:
        steps = solve_differential_pressure(float(mode_input), D, h['enthalpy'], rho)
        results = [rho, steps['velocity'], steps['differentialPressure'], steps['heatFlow']]
    return dict(what=what, mode=mode, category=category,
                texts=[bore, celsius, gauge, atmospheric, mode_input],
                frame=[T, p_abs, D, p], saturation=sat, volume=vol, density=rho,
                enthalpy=h, steps=steps, writes=[result_text(x) for x in results])


# The worked examples A, B, D and E, and states picked so that each of these regroupings
# changes at least one value: d = (1 + k6·τ + (k7·τ)·τ)·θ; (c·X)·X as c·pow(X, 2);
# (t·P)·P as t·(P·P); ε partly expanded; E2 = t3 + (t4 + t5); (v/K)² for v²/K²; the
# velocity as chained divisions; 461.51·(T/P).
REQUESTS = [
    ('A', 'SolveFlow', '过热', '100', '250', '1.0', '0.101325', '10000'),
    ('B', 'SolveFlow', '饱和', '100', '250', '1.0', '0.101325', '10000'),
    ('D', 'SolveDifferentialPressure', '过热', '100', '250', '1.0', '0.101325', '7.1793'),
    ('E', 'SolveDifferentialPressure', '饱和', '100', '250', '1.0', '0.101325', '15.0737'),
    ('superheated 351 C, 4.7 MPa, 18153 Pa', 'SolveFlow', '过热', '592', '351', '4.60', '0.101325',
     '18153'),
    ('superheated 533 C, 5.7 MPa, 114.5 t/h', 'SolveDifferentialPressure', '过热', '273', '533',
     '5.62', '0.101325', '114.5'),
    ('saturated 315 C, 47882 Pa', 'SolveFlow', '饱和', '546', '315', '1.25', '0.101325', '47882'),
    ('saturated 315 C, 147.6 t/h', 'SolveDifferentialPressure', '饱和', '182', '315', '5.51',
     '0.101325', '147.6'),
    # One of the rare temperatures (about 0.1 %) where the bore's correction taken from the
    # entered 247.66 instead of from T − 273.15 changes the corrected bore.
    ('superheated 247.66 C, bore corrected from T', 'SolveFlow', '过热', '100', '247.66', '1.0',
     '0.101325', '10000'),
]


def hexes(values):
    return '{' + ', '.join(float.hex(v) for v in values) + '}'


def row(r):
    s, v, h = r['saturation'], r['volume'], r['enthalpy']
    if r['mode'] == 'SolveFlow':
        st = r['steps']
        flow = hexes([st[k] for k in ('quotient', 'velocity', 'massFlow', 'heatFlow',
                                      'massFlowTonnes')])
        dp = '{}'
    else:
        st = r['steps']
        flow = '{}'
        dp = hexes([st[k] for k in ('massFlow', 'heatFlow', 'velocity', 'velocitySquared',
                                    'coefficientSquared', 'differentialPressure')])
    texts = ', '.join('"%s"' % t for t in r['texts'])
    writes = ', '.join('"%s"' % t for t in r['writes'])
    return '\n'.join([
        '    {"%s", Mode::%s, "%s", {%s},' % (r['what'], r['mode'], r['category'], texts),
        '     %s,' % hexes(r['frame']),
        '     %s,' % hexes([s[k] for k in ('theta', 'tau', 'expTerm', 'numerator', 'denominator',
                                           'correction', 'exponent', 'saturationPressure')]),
        '     %s,' % hexes([v['pressure'], v['gasTerm']]),
        '     %s,' % hexes(v['terms']),
        '     %s,' % hexes([v['volume'], r['density']]),
        '     %s,' % hexes([h['beta'], h['A']]),
        '     %s,' % hexes(h['terms']),
        '     %s,' % hexes(h['groups']),
        '     %s,' % hexes([h['epsilon'], h['enthalpy']]),
        '     %s,' % flow,
        '     %s,' % dp,
        '     {%s}},' % writes,
    ])


def main():
    print('// Generated by tests/bitexact/transcription.py; do not edit. Regenerate with:')
    print('//   python3 tests/bitexact/transcription.py > tests/bitexact/bitexact_table.inc')
    print('// clang-format off')
    for r in REQUESTS:
        print(row(request(*r)))
    print('    // clang-format on')


if __name__ == '__main__':
    main()
