#!/usr/bin/python3
"""Deviation map of the calculator's steam properties against IAPWS-IF97.

Runs the grid program (or reads its CSV), evaluates the same states with IAPWS-IF97
(Debian's python3-iapws) and writes

  docs/accuracy.md                          tables and notes
  docs/accuracy-superheated-density.png     density deviation over the superheated grid
  docs/accuracy-saturated.png               saturated steam against temperature
  tests/accuracy/if97_reference.csv         IF97 values and deviations the test pins

Usage: deviation_map.py [GRID_PROGRAM | --csv FILE]
(default program: build/default/tools/accuracy/steamcalc_accuracy_grid)
"""

import argparse
import csv
import io
import statistics
import subprocess
import sys
import textwrap
from pathlib import Path

import matplotlib

matplotlib.use("Agg")

import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from iapws import IAPWS97  # noqa: E402
from matplotlib import colors, ticker  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
DEFAULT_PROGRAM = ROOT / "build/default/tools/accuracy/steamcalc_accuracy_grid"
DOC = ROOT / "docs/accuracy.md"
HEATMAP = ROOT / "docs/accuracy-superheated-density.png"
SATURATED_PLOT = ROOT / "docs/accuracy-saturated.png"
REFERENCE = ROOT / "tests/accuracy/if97_reference.csv"

DENSITY_FACTOR = 1.05
# What the accuracy test allows a deviation to move, in percentage points (a relative
# 1e-6 of the IF97 value): far above last-place differences between math libraries,
# well below the three decimals the tables show.
MARGIN_PP = 1e-4

PRESSURE_BANDS = [("0.1–1 MPa", 0.1, 1.0), ("1–4 MPa", 1.0, 4.0), ("4–10 MPa", 4.0, 10.0001)]
SUPERHEAT_BANDS = [
    ("up to 10 K above saturation", 0.0, 10.0),
    ("10–50 K above saturation", 10.0, 50.0),
    ("50–150 K above saturation", 50.0, 150.0),
    ("more than 150 K above saturation", 150.0, 1e9),
]
SATURATED_BANDS = [("100–199 ℃", 100, 199), ("200–310 ℃", 200, 310)]


def read_grid(args):
    if args.csv:
        text = Path(args.csv).read_text(encoding="utf-8")
    else:
        program = Path(args.program) if args.program else DEFAULT_PROGRAM
        text = subprocess.run(
            [str(program)], check=True, capture_output=True, text=True, encoding="utf-8"
        ).stdout
    return list(csv.DictReader(io.StringIO(text)))


def pct(core, reference):
    return 100.0 * (core / reference - 1.0)


def evaluate(rows):
    """Core and IF97 values with their deviations in %, one dict per state."""
    states = []
    for r in rows:
        T = float(r["T_K"])
        s = {
            "kind": r["kind"],
            "t": int(r["t_C"]),
            "T": T,
            "p": float(r["p_MPa"]),
            "psat": float(r["psat_MPa"]),
            "v": float(r["v_m3kg"]),
            "rho": float(r["rho_kgm3"]),
            "h": float(r["h_MJkg"]),
        }
        s["factor"] = s["p"] >= s["psat"]
        if s["kind"] == "superheated":
            ref = IAPWS97(T=T, P=s["p"])
            tsat = IAPWS97(P=s["p"], x=1).T
            if ref.region != 2 or not T > tsat:
                sys.exit(f"not superheated steam in IF97: {s['t']} ℃, {s['p']} MPa")
            s["superheat"] = T - tsat
            s["psat_ref"] = None
            s["dev_psat"] = None
        elif s["kind"] == "saturated":
            ref = IAPWS97(T=T, x=1)
            s["psat_ref"] = ref.P
            s["dev_psat"] = pct(s["psat"], ref.P)
        else:
            sys.exit(f"unknown kind {s['kind']}")
        s["rho_ref"] = ref.rho
        s["h_ref"] = ref.h  # kJ/kg
        s["dev_rho"] = pct(s["rho"], ref.rho)
        s["dev_rho_bare"] = pct(1.0 / s["v"], ref.rho)
        s["dev_h"] = pct(1000.0 * s["h"], ref.h)
        states.append(s)
    return states


# --- numbers as text -------------------------------------------------------------------


def fmt_pct(x, decimals=3):
    text = f"{x:+.{decimals}f}"
    return text.replace("-", "−") + " %"


def fmt_p(p):
    return f"{p:g}"


def where(s):
    if s["kind"] == "superheated":
        return f"{s['t']} ℃, {fmt_p(s['p'])} MPa"
    return f"{s['t']} ℃"


def largest(states, key):
    return max(states, key=lambda s: abs(s[key]))


def typical(states, key):
    return statistics.median(abs(s[key]) for s in states)


def max_cell(states, key):
    s = largest(states, key)
    return f"{fmt_pct(s[key])} ({where(s)})"


def typ_cell(states, key):
    return f"{typical(states, key):.3f} %"


def flow_from_density(d):
    """Deviations in % of mass flow ("求流量") and differential pressure ("求差压")."""
    r = 1.0 + d / 100.0
    return 100.0 * (r**0.5 - 1.0), 100.0 * (1.0 / r - 1.0)


# --- outputs ---------------------------------------------------------------------------


def write_reference(states):
    out = io.StringIO()
    out.write(
        "# Written by tools/accuracy/deviation_map.py. IAPWS-IF97 values at the accuracy\n"
        "# grid and the core's deviations from them in % (core / IF97 - 1); the accuracy\n"
        "# test recomputes the core and allows each deviation to move by "
        f"{MARGIN_PP:g} percentage points.\n"
        "# Saturated rows: the core's own saturation pressure, IF97 saturated vapour.\n"
    )
    out.write(
        "kind,t_C,p_MPa,psat_if97_MPa,rho_if97_kgm3,h_if97_kJkg,"
        "dev_psat_pct,dev_rho_pct,dev_h_pct\n"
    )
    for s in states:
        saturated = s["kind"] == "saturated"
        fields = [
            s["kind"],
            str(s["t"]),
            "" if saturated else repr(s["p"]),
            f"{s['psat_ref']:.12g}" if saturated else "",
            f"{s['rho_ref']:.12g}",
            f"{s['h_ref']:.12g}",
            f"{s['dev_psat']:.7f}" if saturated else "",
            f"{s['dev_rho']:.7f}",
            f"{s['dev_h']:.7f}",
        ]
        out.write(",".join(fields) + "\n")
    REFERENCE.write_text(out.getvalue(), encoding="utf-8")


def pressure_edges(pressures):
    p = np.array(pressures)
    inner = np.sqrt(p[:-1] * p[1:])
    return np.concatenate(([p[0] ** 2 / inner[0]], inner, [p[-1] ** 2 / inner[-1]]))


def plot_heatmap(superheated):
    pressures = sorted({s["p"] for s in superheated})
    temps = sorted({s["t"] for s in superheated})
    grid = np.full((len(pressures), len(temps)), np.nan)
    for s in superheated:
        grid[pressures.index(s["p"]), temps.index(s["t"])] = s["dev_rho"]
    t_edges = np.array([temps[0] - 2.5] + [t + 2.5 for t in temps])
    p_edges = pressure_edges(pressures)

    fig, ax = plt.subplots(figsize=(8, 5), dpi=100)
    limit = max(3.0, np.nanmax(np.abs(grid)))
    norm = colors.SymLogNorm(linthresh=0.01, linscale=0.5, vmin=-limit, vmax=limit, base=10)
    mesh = ax.pcolormesh(
        t_edges, p_edges, np.ma.masked_invalid(grid), cmap="RdBu_r", norm=norm, shading="flat"
    )
    ax.text(
        150, 4, "below the saturation\ntemperature:\nnot superheated", color="0.4", ha="center",
        va="center", fontsize=9,
    )

    line_p = np.geomspace(0.1, 10.0, 200)
    line_t = [IAPWS97(P=p, x=1).T - 273.15 for p in line_p]
    ax.plot(line_t, line_p, color="k", linewidth=1.5, label="saturation line (IF97)")

    ax.set_yscale("log")
    ax.yaxis.set_major_locator(ticker.FixedLocator([0.1, 0.2, 0.5, 1, 2, 5, 10]))
    ax.yaxis.set_major_formatter(ticker.FuncFormatter(lambda v, _: f"{v:g}"))
    ax.yaxis.set_minor_formatter(ticker.NullFormatter())
    ax.set_xlim(t_edges[0], t_edges[-1])
    ax.set_ylim(p_edges[0], p_edges[-1])
    ax.set_xlabel("temperature (℃)")
    ax.set_ylabel("absolute pressure (MPa)")
    ax.set_title("Superheated steam: density deviation from IAPWS-IF97")
    ax.legend(loc="upper left", fontsize=9)
    bar = fig.colorbar(mesh, ax=ax)
    bar.set_ticks([-3, -1, -0.3, -0.1, -0.03, -0.01, 0, 0.01, 0.03, 0.1, 0.3, 1, 3])
    bar.ax.yaxis.set_major_formatter(ticker.FuncFormatter(lambda v, _: f"{v:g}"))
    bar.set_label("density deviation, core vs IF97 (%)")
    fig.tight_layout()
    fig.savefig(HEATMAP, dpi=100, metadata={"Software": None})
    plt.close(fig)


def plot_saturated(saturated):
    t = [s["t"] for s in saturated]
    fig, (top, bottom) = plt.subplots(2, 1, sharex=True, figsize=(8, 6.5), dpi=100)
    top.plot(
        t, [s["dev_rho"] for s in saturated], color="tab:red", label="density as used (×1.05)"
    )
    top.plot(
        t,
        [s["dev_rho_bare"] for s in saturated],
        color="tab:blue",
        label="density without the 1.05 factor",
    )
    top.axhline(0, color="k", linewidth=0.6)
    top.axhline(5, color="gray", linewidth=0.6, linestyle="--")
    top.set_ylabel("density deviation (%)")
    top.set_title("Saturated steam: deviation from IAPWS-IF97 saturated vapour")
    top.legend(fontsize=9, loc="lower left")
    top.grid(True, linewidth=0.3)

    bottom.plot(
        t, [s["dev_psat"] for s in saturated], color="tab:green", label="saturation pressure"
    )
    bottom.plot(t, [s["dev_h"] for s in saturated], color="tab:purple", label="enthalpy")
    bottom.axhline(0, color="k", linewidth=0.6)
    bottom.set_ylabel("deviation (%)")
    bottom.set_xlabel("temperature (℃)")
    bottom.legend(fontsize=9, loc="upper left")
    bottom.grid(True, linewidth=0.3)
    bottom.set_xlim(t[0], t[-1])
    fig.tight_layout()
    fig.savefig(SATURATED_PLOT, dpi=100, metadata={"Software": None})
    plt.close(fig)


def summary_rows(superheated, saturated):
    rows = [("Superheated, whole grid", superheated)]
    for name, lo, hi in PRESSURE_BANDS:
        rows.append((f"superheated {name}", [s for s in superheated if lo <= s["p"] < hi]))
    for name, lo, hi in SUPERHEAT_BANDS:
        rows.append((f"superheated {name}", [s for s in superheated if lo < s["superheat"] <= hi]))
    rows.append(("Saturated, 100–310 ℃", saturated))
    for name, lo, hi in SATURATED_BANDS:
        rows.append((f"saturated {name}", [s for s in saturated if lo <= s["t"] <= hi]))
    return rows


def para(text):
    return textwrap.fill(text, width=100, break_on_hyphens=False)


def bullet(text):
    return textwrap.fill(
        text, width=100, initial_indent="- ", subsequent_indent="  ", break_on_hyphens=False
    )


def at_most(s, key):
    return f"at most {abs(s[key]):.3f} % ({fmt_pct(s[key])} at {where(s)})"


def write_doc(states):
    superheated = [s for s in states if s["kind"] == "superheated"]
    saturated = [s for s in states if s["kind"] == "saturated"]
    pressures = sorted({s["p"] for s in superheated})
    with_factor = [s for s in superheated if s["factor"]]

    sh_rho = largest(superheated, "dev_rho")
    sh_h = largest(superheated, "dev_h")
    sat_bare = largest(saturated, "dev_rho_bare")
    sat_psat = largest(saturated, "dev_psat")
    sat_h = largest(saturated, "dev_h")
    sat_rho_min = min(saturated, key=lambda s: s["dev_rho"])
    sat_rho_max = max(saturated, key=lambda s: s["dev_rho"])
    low_sat = [s for s in saturated if s["t"] <= 240]
    hot = saturated[-1]
    factor_share = [s["dev_rho"] - s["dev_rho_bare"] for s in low_sat]
    below_4 = max(abs(s["dev_rho"]) for s in superheated if s["p"] < 4.0)

    L = ["# Accuracy against IAPWS-IF97", ""]
    L += [
        para(
            "The calculator's steam properties are IFC-67 (saturation line and sub-region 2), "
            "cut off after the fifth pressure term, with rounded constants. This page measures "
            "how far they are from IAPWS-IF97, the industrial formulation in use today, over "
            "the range the calculator is used for. Every figure here is written by "
            "`tools/accuracy/deviation_map.py` from the output of the grid program "
            "`steamcalc_accuracy_grid` (built from `tools/accuracy/`); `./build.sh accuracy` "
            "regenerates this page, both plots and the reference data of the accuracy test."
        ),
        "",
        para(
            "Deviation is always core / IF97 − 1, in % of the IF97 value; positive means the "
            "calculator gives more. Typical is the median of |deviation|."
        ),
        "",
        "## Headline figures",
        "",
        bullet(
            "**Superheated steam** (0.1–10 MPa, saturation line to 550 ℃): density "
            f"{at_most(sh_rho, 'dev_rho')}, typically {typical(superheated, 'dev_rho'):.3f} %; "
            f"enthalpy {at_most(sh_h, 'dev_h')}, typically {typical(superheated, 'dev_h'):.3f} %. "
            "The large deviations sit next to the saturation line at the highest pressures; "
            f"below 4 MPa the density stays within {below_4:.3f} %."
        ),
        bullet(
            "**Saturated steam** (\"饱和\", 100–310 ℃): density "
            f"{fmt_pct(sat_rho_min['dev_rho'])} ({where(sat_rho_min)}) to "
            f"{fmt_pct(sat_rho_max['dev_rho'])} ({where(sat_rho_max)}), typically "
            f"{typical(saturated, 'dev_rho'):.3f} % too high, "
            "almost all of it the 1.05 factor: without it the density would be "
            f"{at_most(sat_bare, 'dev_rho_bare')}, typically "
            f"{typical(saturated, 'dev_rho_bare'):.3f} %. Saturation pressure "
            f"{at_most(sat_psat, 'dev_psat')}, typically {typical(saturated, 'dev_psat'):.3f} %; "
            f"enthalpy {at_most(sat_h, 'dev_h')}, typically {typical(saturated, 'dev_h'):.3f} %."
        ),
        "",
        "## The states compared",
        "",
        bullet(
            f"Superheated steam, {len(superheated)} states: {len(pressures)} absolute pressures "
            f"from {fmt_p(pressures[0])} to {fmt_p(pressures[-1])} MPa on the R20 "
            "preferred-number series (0.1, 0.112, 0.125, 0.14, 0.16, …, 8, 9, 10: steps of "
            "about 12 %, even on a logarithmic pressure axis, round values), times the "
            "temperatures 100, 105, …, 550 ℃. Only states above the IF97 saturation "
            "temperature at their pressure are kept (IF97 region 2, really superheated); the "
            f"closest lies {min(s['superheat'] for s in superheated):.2f} K above the line. The "
            "core gets T = t + 273.15 K and the absolute pressure, as a request of category "
            "\"过热\" passes them."
        ),
        bullet(
            f"Saturated steam, {len(saturated)} states: 100, 101, …, 310 ℃. As a request of "
            "category \"饱和\" does, the core's density and enthalpy are taken at the core's "
            "own saturation pressure at that temperature, so the density gets the 1.05 "
            "factor. They are compared with IF97's saturated vapour at the same temperature, "
            "and the core's saturation pressure with IF97's."
        ),
    ]
    if with_factor:
        L.append(
            bullet(
                f"{len(with_factor)} superheated states lie at or above the core's own "
                "saturation pressure, so the core gives them the 1.05 factor although they "
                "are superheated."
            )
        )
    else:
        L.append(
            bullet(
                "No superheated state of the grid reaches the core's own saturation pressure, "
                "so none gets the 1.05 factor: their deviations are the formulation's alone."
            )
        )
    L += [
        "",
        "## Deviations per region",
        "",
        para(
            "Max is the deviation of largest magnitude, with the state where it occurs; "
            "typical is the median of |deviation| over the region."
        ),
        "",
        "| Region | States | Density max | Density typical | Enthalpy max | Enthalpy typical "
        "| Saturation pressure max | Saturation pressure typical |",
        "|---|---:|---|---:|---|---:|---|---:|",
    ]
    for name, group in summary_rows(superheated, saturated):
        is_sat = group[0]["kind"] == "saturated"
        psat_max = max_cell(group, "dev_psat") if is_sat else "—"
        psat_typ = typ_cell(group, "dev_psat") if is_sat else "—"
        L.append(
            f"| {name} | {len(group)} | {max_cell(group, 'dev_rho')} | "
            f"{typ_cell(group, 'dev_rho')} | {max_cell(group, 'dev_h')} | "
            f"{typ_cell(group, 'dev_h')} | {psat_max} | {psat_typ} |"
        )
    L.append(
        f"| saturated, density without the 1.05 factor | {len(saturated)} | "
        f"{max_cell(saturated, 'dev_rho_bare')} | {typ_cell(saturated, 'dev_rho_bare')} "
        "| — | — | — | — |"
    )
    L += [
        "",
        "Superheated density, largest deviation by pressure and distance from saturation:",
        "",
        "| Pressure | " + " | ".join(name for name, _, _ in SUPERHEAT_BANDS) + " |",
        "|---|" + "---|" * len(SUPERHEAT_BANDS),
    ]
    for pname, plo, phi in PRESSURE_BANDS:
        cells = []
        for _, lo, hi in SUPERHEAT_BANDS:
            group = [
                s for s in superheated if plo <= s["p"] < phi and lo < s["superheat"] <= hi
            ]
            cells.append(max_cell(group, "dev_rho") if group else "—")
        L.append(f"| {pname} | " + " | ".join(cells) + " |")
    L += [
        "",
        "![Density deviation over the superheated grid](accuracy-superheated-density.png)",
        "",
        para(
            "The colour scale is logarithmic in the magnitude of the deviation (linear within "
            "±0.01 %); the black curve is the IF97 saturation line."
        ),
        "",
        "## Saturated steam and the 1.05 factor",
        "",
        para(
            "The formulation alone (density without the factor) stays between "
            f"{fmt_pct(min(s['dev_rho_bare'] for s in low_sat))} and "
            f"{fmt_pct(max(s['dev_rho_bare'] for s in low_sat))} of IF97 up to 240 ℃, then "
            f"falls off to {fmt_pct(hot['dev_rho_bare'])} at {hot['t']} ℃. The factor "
            "multiplies the core's density by 1.05, which turns a deviation d into "
            "1.05 × (1 + d) − 1, adding 5 × (1 + d) percentage points: "
            f"{min(factor_share):.3f} to {max(factor_share):.3f} points up to 240 ℃, "
            "practically the whole deviation there, and "
            f"{hot['dev_rho'] - hot['dev_rho_bare']:.3f} points at {hot['t']} ℃, where the "
            f"formulation's own {fmt_pct(hot['dev_rho_bare'])} offsets part of it. The core's "
            f"saturation pressure is within {abs(sat_psat['dev_psat']):.3f} % of IF97's; as "
            "the density goes nearly as the pressure, the pressure it substitutes moves the "
            "saturated density by about as much."
        ),
        "",
        "![Saturated steam: deviations against temperature](accuracy-saturated.png)",
        "",
        "## What a density deviation does to the results",
        "",
        para(
            "The mass flow goes as the square root of density times differential pressure, "
            "the velocity as the square root of differential pressure over density."
        ),
        "",
        bullet(
            "\"求流量\" (flow from a measured differential pressure): a density deviation d "
            "gives a mass-flow deviation of √(1 + d) − 1, about d/2, and a velocity deviation "
            "of about −d/2; the heat flow carries the flow's deviation plus the enthalpy's."
        ),
        bullet(
            "\"求差压\" (differential pressure for a given flow): the differential pressure "
            "goes as 1/density, so it is off by 1/(1 + d) − 1, about −d, and so is the "
            "velocity; the heat flow is off by the enthalpy deviation only."
        ),
        "",
        "| Case | Density | Mass flow, \"求流量\" | Differential pressure, \"求差压\" |",
        "|---|---:|---:|---:|",
    ]
    typical_sh = typical(superheated, "dev_rho")
    for name, d, signed in [
        (f"superheated, largest ({where(sh_rho)})", sh_rho["dev_rho"], True),
        ("superheated, typical", typical_sh, False),
        (f"saturated, highest ({where(sat_rho_max)})", sat_rho_max["dev_rho"], True),
        (f"saturated, lowest ({where(sat_rho_min)})", sat_rho_min["dev_rho"], True),
    ]:
        flow, dp = flow_from_density(d)
        if signed:
            cells = [fmt_pct(d), fmt_pct(flow), fmt_pct(dp)]
        else:
            cells = [f"±{abs(x):.3f} %" for x in (d, flow, dp)]
        L.append(f"| {name} | " + " | ".join(cells) + " |")
    L += [
        "",
        "## Pinned by the test suite",
        "",
        para(
            "`tests/accuracy/if97_reference.csv` holds the IF97 values at every state above "
            "and the deviations measured here. The test labelled `accuracy` "
            "(`ctest -L accuracy`) recomputes the core at those states and fails, naming the "
            "state, when a deviation of saturation pressure, density or enthalpy moves by more "
            f"than {MARGIN_PP:g} percentage points (a relative 1e-6 of the IF97 value): far "
            "above the last-place differences between math libraries, well below the three "
            "decimals shown here. It also fails when the grid and the reference no longer list "
            "the same states. It needs no Python; after a deliberate change to the core, "
            "`./build.sh accuracy` writes new figures and reference data together."
        ),
        "",
    ]
    DOC.write_text("\n".join(L), encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", nargs="?", help="grid program to run")
    parser.add_argument("--csv", help="read the grid program's output from this file instead")
    args = parser.parse_args()

    states = evaluate(read_grid(args))
    if not states:
        sys.exit("the grid program printed no states")
    DOC.parent.mkdir(parents=True, exist_ok=True)
    plt.rcParams["font.family"] = "DejaVu Sans"
    write_reference(states)
    plot_heatmap([s for s in states if s["kind"] == "superheated"])
    plot_saturated([s for s in states if s["kind"] == "saturated"])
    write_doc(states)
    for path in (DOC, HEATMAP, SATURATED_PLOT, REFERENCE):
        print(f"wrote {path.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
