#!/usr/bin/env python3
# Finds request inputs for which a given step of the meter's formulas, or the density's
# reciprocal, is the first step of the whole request to fail. The rows of
# FailuresShowOneReportAndWriteNothing in calculation_test.cpp hold what it prints:
#
#   python3 tests/calc/first_failing_step.py
#
# The steam properties come from the bit-exact table's transcription; a state whose steam
# properties fail or leave the double range is skipped. The meter's steps are written out
# again here, each named, so that the first to fail can be told.

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'bitexact'))
import transcription as t  # noqa: E402

MAX = sys.float_info.max


class Failed(Exception):
    def __init__(self, step, kind):
        super().__init__(step)
        self.step, self.kind = step, kind


def checked(step, op, a, b):
    if op == '/' and b == 0.0:
        raise Failed(step, 'InvalidOperation' if a == 0.0 else 'DivisionByZero')
    r = {'*': lambda: a * b, '/': lambda: a / b, '+': lambda: a + b}[op]()
    if math.isnan(r):
        raise Failed(step, 'InvalidOperation')
    if abs(r) > MAX:
        raise Failed(step, 'Overflow')
    return r


def finite(values):
    for v in values:
        if isinstance(v, list):
            if not finite(v):
                return False
        elif isinstance(v, float) and not math.isfinite(v):
            return False
    return True


def steam(category, celsius, gauge, atmospheric):
    """(T, D factor, h, v, p, ps) or None when the steam properties themselves fail."""
    try:
        T = float(celsius) + 273.15
        p_abs = float(gauge) + float(atmospheric)
        sat = t.saturation(T)
        p = sat['saturationPressure'] if category == '饱和' else p_abs
        h = t.enthalpy(sat['theta'], sat['expTerm'], p)
        vol = t.volume(T, sat['expTerm'], p)
    except (ArithmeticError, ValueError):
        return None
    if not (finite(list(sat.values())) and finite(list(h.values())) and
            finite(list(vol.values())) and math.isfinite(p_abs)):
        return None
    return T, h['enthalpy'], vol['volume'], p, sat['saturationPressure']


def first_failure(mode, category, bore, celsius, gauge, atmospheric, mode_input):
    """(step, class) of the first failing step, or None when the request succeeds."""
    s = steam(category, celsius, gauge, atmospheric)
    if s is None:
        return ('steam', None)
    T, h, v, p, ps = s
    D = (1.0 + (T - 273.15) * 1.3e-05) * float(bore)
    if not math.isfinite(D):
        return ('bore', None)
    x = float(mode_input)
    try:
        rho = checked('density 1/v', '/', 1.0, v)
        if p >= ps:
            rho = checked('density x1.05', '*', rho, 1.05)
        if mode == 'SolveFlow':
            q = checked('flow q = dp/rho', '/', x, rho)
            if q < 0:
                raise Failed('flow sqrt', 'InvalidOperation')
            vel = t.FLOW_COEFFICIENT * math.sqrt(q)
            m = checked('flow v*pi', '*', vel, t.PI)
            m = checked('flow *D', '*', m, D)
            m = checked('flow *D*D', '*', m, D)
            m = checked('flow /4000000', '/', m, 4000000.0)
            m = checked('flow *rho', '*', m, rho)
            heat = checked('flow h*m', '*', h, m)
            heat = checked('flow heat x3600', '*', heat, 3600.0)
            heat = checked('flow heat /1000', '/', heat, 1000.0)
            checked('flow tonnes x3.6', '*', m, 3.6)
        else:
            m = checked('dp Q/3.6', '/', x, 3.6)
            heat = checked('dp h*m', '*', h, m)
            heat = checked('dp heat x3600', '*', heat, 3600.0)
            heat = checked('dp heat /1000', '/', heat, 1000.0)
            num = checked('dp m*4000000', '*', m, 4000000.0)
            den = checked('dp pi*D', '*', t.PI, D)
            den = checked('dp *D', '*', den, D)
            den = checked('dp *rho', '*', den, rho)
            vel = checked('dp velocity quotient', '/', num, den)
            v2 = checked('dp v*v', '*', vel, vel)
            k2 = t.FLOW_COEFFICIENT * t.FLOW_COEFFICIENT
            r = checked('dp v2/K2', '/', v2, k2)
            checked('dp *rho (last step)', '*', r, rho)
    except Failed as f:
        return (f.step, f.kind)
    return None


def text(x):
    return repr(x)


def search_zero_volume():
    """Superheated states whose volume sum is exactly 0: at each temperature the gauge
    pressure is stepped one ulp at a time around the pressure where the sum changes sign."""
    for tenths in range(1000, 4000):
        celsius = '%.1f' % (tenths / 10)
        T = float(celsius) + 273.15
        sat = t.saturation(T)

        def vol(gauge):
            return t.volume(T, sat['expTerm'], gauge + 0.101325)['volume']

        lo, hi = 0.0, 200.0
        if (vol(lo) > 0) == (vol(hi) > 0):
            continue
        for _ in range(200):
            mid = (lo + hi) / 2
            if (vol(mid) > 0) == (vol(lo) > 0):
                lo = mid
            else:
                hi = mid
        g = lo
        for _ in range(300):
            g = math.nextafter(g, -math.inf)
        for _ in range(600):
            if vol(g) == 0.0:
                yield celsius, text(g)
                break
            g = math.nextafter(g, math.inf)


def report(what, mode, category, bore, celsius, gauge, mode_input, want):
    got = first_failure(mode, category, bore, celsius, gauge, '0.101325', mode_input)
    ok = got is not None and got[0] == want
    print('%-28s %-26s %s bore %s, %s C, gauge %s, input %s -> %s' %
          (what, mode, category or '(none)', bore, celsius, gauge, mode_input, got))
    return ok


def search_heat_and_tonnes(mode_category):
    """States with a large |h·ρ| (the heat flow's ×3600 can overflow before the mass flow
    does) and with |h| below 1/1000 and |ρ| above 1.1e6 (the mass flow's ×3.6 can overflow
    while the heat flow does not). Returns (celsius, gauge) pairs of both kinds."""
    big_h_rho, small_h_big_rho = None, None
    for tenth in range(-2000, 8000):
        celsius = '%.2f' % (tenth / 10)
        for gauge in ('1.0', '5', '10', '20', '50', '100'):
            s = steam(mode_category, celsius, gauge, '0.101325')
            if s is None:
                continue
            T, h, v, p, ps = s
            if v == 0.0:
                continue
            rho = 1.0 / v * (1.05 if p >= ps else 1.0)
            if big_h_rho is None and abs(h * rho) > 2000 and rho > 0:
                big_h_rho = (celsius, gauge, h, rho)
            if small_h_big_rho is None and abs(h) < 1e-3 and abs(rho) > 1.1e6:
                small_h_big_rho = (celsius, gauge, h, rho)
        if big_h_rho and small_h_big_rho:
            break
    return big_h_rho, small_h_big_rho


def bore_for(mode_input, rho, share):
    """The bore whose (((v·π)·D)·D) is `share` of the largest double in "求流量"."""
    vel = t.FLOW_COEFFICIENT * math.sqrt(float(mode_input) / rho)
    return math.sqrt(share * MAX / (vel * t.PI))


def main():
    # Steps whose inputs follow from the worked example by hand.
    report('q = dp/rho', 'SolveFlow', '过热', '100', '250', '-0.1', '1e308', 'flow q = dp/rho')
    report('heat x3600', 'SolveDifferentialPressure', '过热', '100', '250', '1.0', '1e305',
           'dp heat x3600')
    report('velocity quotient', 'SolveDifferentialPressure', '过热', '1e-150', '250', '1.0',
           '1e10', 'dp velocity quotient')
    report('dp last step', 'SolveDifferentialPressure', '过热', '100', '250', '1.0', '1.7e153',
           'dp *rho (last step)')
    for celsius, gauge in search_zero_volume():
        report('density 1/v', 'SolveFlow', '过热', '100', celsius, gauge, '10000', 'density 1/v')
        break
    for category in ('饱和', '过热'):
        big, small = search_heat_and_tonnes(category)
        print('large |h·ρ|:', big, ' small |h|, large |ρ|:', small)
        if big:
            celsius, gauge, h, rho = big
            mode_input = '1e300'
            for share in (0.5, 0.1, 0.01):
                b = '%.2g' % bore_for(mode_input, rho, share)
                if report('flow heat x3600', 'SolveFlow', category, b, celsius, gauge,
                          mode_input, 'flow heat x3600'):
                    break
        if small:
            celsius, gauge, h, rho = small
            mode_input = '1e300' if rho > 0 else '-1e300'
            b = text(bore_for(mode_input, rho, 0.9))
            report('flow tonnes x3.6', 'SolveFlow', category, b, celsius, gauge, mode_input,
                   'flow tonnes x3.6')


if __name__ == '__main__':
    main()
